// Vellumo.exe end to end on Windows (here: under wine on a virtual display), driven from outside as
// a learner would: the demo folder is listed by a click in the folder box, the lesson opened by a
// click on its entry, the play window's caption runs the clock while it plays, a click on
// a line seeks, the line keys walk on to the page-2 mark and the page turns; started again, it
// comes back to where it was left; and closing either window ends the program with exit code 0.
// A lesson as packs have it plays too: a WAV recording, word times and an offset in its text, and
// pages 001.jpg ... 010.jpg with a turn to page 10.
//   drive_vellumo VELLUMO_EXE DEMO_FOLDER [SPOKEN_WAV TAKE_WAV REPLACED_TAKE_WAV | --demo-only]
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_looks.h"
#include "lesson/shadowing_view.h"
#include "lesson/waveform_view.h"
#include "tests/support/two_colour_png.h"
#include "tests/win32/tone_wav.h"
#include "tests/win32/wine_path.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("[%s] %s\n", ok ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

std::wstring Text(HWND hwnd) {
  wchar_t text[512]{};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

// The text a control of another process holds (GetWindowText gives only its caption).
std::wstring ControlText(HWND control) {
  wchar_t text[512]{};
  SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t type[64]{};
  GetClassNameW(hwnd, type, 64);
  return type;
}

struct Found {
  DWORD process;
  std::vector<HWND> windows;
};

// The program's top-level windows, in the order they were made (the reading window first).
std::vector<HWND> FormsOf(DWORD process) {
  Found found{process, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* into = reinterpret_cast<Found*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == into->process && ClassOf(hwnd) == L"VellumoForm" && IsWindowVisible(hwnd)) {
          into->windows.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* type) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(parent, nullptr, type, nullptr); child != nullptr;
       child = FindWindowExW(parent, child, type, nullptr)) {
    children.push_back(child);
  }
  return children;
}

// A rectangle a common control writes where `message` points it: in its own process, since only
// the system's own controls have their pointers carried across; a pointer into this one would
// have it write over its own memory.
RECT AskRect(HWND control, UINT message) {
  DWORD process = 0;
  GetWindowThreadProcessId(control, &process);
  HANDLE other = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, process);
  RECT rect{};
  if (other == nullptr) return rect;
  void* there = VirtualAllocEx(other, nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
  if (there != nullptr) {
    SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(there));
    ReadProcessMemory(other, there, &rect, sizeof rect, nullptr);
    VirtualFreeEx(other, there, 0, MEM_RELEASE);
  }
  CloseHandle(other);
  return rect;
}

void Click(HWND hwnd, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

// Seconds of the "Vellumo mm:ss" caption, or -1.
int ClockOf(HWND play) {
  int minutes = 0;
  int seconds = 0;
  if (std::swscanf(Text(play).c_str(), L"Vellumo %d:%d", &minutes, &seconds) != 2) return -1;
  return minutes * 60 + seconds;
}

using vellumo::test::WindowsPath;

// The form and the list box among `forms` that list `entry`; nulls when none does.
std::pair<HWND, HWND> ListHolding(const std::vector<HWND>& forms, const wchar_t* entry) {
  for (HWND form : forms) {
    for (HWND list : ChildrenOf(form, L"LISTBOX")) {
      if (SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(entry)) != LB_ERR) {
        return {form, list};
      }
    }
  }
  return {nullptr, nullptr};
}

// Starts the program, in `folder` when one is given, with the `options` before it.
PROCESS_INFORMATION Start(const std::wstring& program, const std::wstring& folder = {},
                          const std::wstring& options = {}) {
  std::wstring command = L"\"" + program + L"\"";
  if (!options.empty()) command += L" " + options;
  if (!folder.empty()) command += L" \"" + folder + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                 &startup, &started);
  return started;
}

DWORD EndedWith(const PROCESS_INFORMATION& started) {
  WaitForSingleObject(started.hProcess, 15000);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return code;
}

// What the screen shows of `window`: 0x00RRGGBB pixels, rows top to bottom, `width` a row.
std::vector<std::uint32_t> PixelsShown(HWND window, int& width, int& height) {
  RECT r{};
  GetWindowRect(window, &r);
  width = r.right - r.left;
  height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  GetDIBits(memory, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool IsDark(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// Whether the shown buttons of `reading` are drawn with their captions, not as empty boxes: dark
// pixels (the caption's) inside each frame. Buttons another window covers are not judged; false
// when none can be.
bool ButtonsShowTheirCaptions(HWND reading) {
  int judged = 0;
  for (HWND button : ChildrenOf(reading, L"BUTTON")) {
    RECT r{};
    GetWindowRect(button, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (IsWindowVisible(button) == FALSE || WindowFromPoint(middle) != button) continue;
    ++judged;
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> pixels = PixelsShown(button, width, height);
    bool captioned = false;
    for (int y = 4; y < height - 4 && !captioned; ++y) {
      for (int x = 4; x < width - 4 && !captioned; ++x) {
        captioned = IsDark(pixels[static_cast<std::size_t>(y) * width + x]);
      }
    }
    if (!captioned) return false;
  }
  return judged > 0;
}

// How many handles the seek bar shows: runs of columns drawn over the bar's background in the
// rows between the handle's top and the groove, the bar's own edges (its focus frame) left out.
int HandlesShown(HWND bar) {
  const RECT thumb = AskRect(bar, TBM_GETTHUMBRECT);
  const RECT channel = AskRect(bar, TBM_GETCHANNELRECT);
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = PixelsShown(bar, width, height);
  const int top = std::max<int>(2, thumb.top + 1);
  const int bottom = std::min<int>(height - 2, channel.top - 1);
  const std::uint32_t background = pixels[static_cast<std::size_t>(top) * width + 2];
  int handles = 0;
  bool inHandle = false;
  for (int x = 3; x < width - 3; ++x) {
    bool drawn = false;
    for (int y = top; y < bottom && !drawn; ++y) {
      drawn = pixels[static_cast<std::size_t>(y) * width + x] != background;
    }
    if (drawn && !inHandle) ++handles;
    inHandle = drawn;
  }
  return handles;
}

// The play window's seek bar: its wider trackbar (the other is the volume).
HWND SeekBarOf(HWND play) {
  HWND bar = nullptr;
  for (HWND trackbar : ChildrenOf(play, TRACKBAR_CLASSW)) {
    RECT r{};
    GetClientRect(trackbar, &r);
    if (bar == nullptr || r.right > 100) bar = trackbar;
  }
  return bar;
}

// The reading window's units stack as its form has them: the board over the picture over the page
// counter, so the text-only board hides the page, and the picture the counter.
void CheckTheStacking(HWND reading, HWND board) {
  const auto unitAt = [&](POINT at) {
    return ChildWindowFromPointEx(reading, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  };
  HWND counter = nullptr;
  HWND modes = nullptr;
  for (HWND unit : ChildrenOf(reading, L"STATIC")) {
    if (IsWindowVisible(unit) && (Text(unit) == L"1" || Text(unit) == L"2")) counter = unit;
  }
  for (HWND button : ChildrenOf(reading, L"BUTTON")) {
    if (Text(button) == L"半/全屏") modes = button;
  }
  Check(counter != nullptr && modes != nullptr, "the page counter and 半/全屏 are there");
  if (counter == nullptr || modes == nullptr) return;
  RECT r{};
  GetWindowRect(counter, &r);
  // Its left end: at this width the board begins near the counter's middle.
  POINT middle{r.left + 4, (r.top + r.bottom) / 2};
  ScreenToClient(reading, &middle);
  Check(ClassOf(unitAt(middle)) == L"VellumoPicture", "the page picture covers the page counter");

  SendMessageW(modes, BM_CLICK, 0, 0);
  RECT client{};
  GetClientRect(reading, &client);
  const POINT leftHalf{client.right / 4, client.bottom / 2};
  Check(unitAt(leftHalf) == board, "the text-only board lies over the page picture");
  SendMessageW(modes, BM_CLICK, 0, 0);
}

// The seek bar as on Linux: the arrows step 5 seconds and the page keys 30.
RECT OuterOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// What a window is doing, for a failure's message: its outer rectangle, frame and state.
std::string Described(HWND window) {
  const RECT r = OuterOf(window);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
         ((style & WS_CAPTION) != 0 ? ", framed" : ", frameless") +
         (IsZoomed(window) != FALSE ? ", maximised" : "") +
         (IsIconic(window) != FALSE ? ", minimised" : "");
}

// A window's state comes through wine and the X server in their own time, slower on a busy
// machine: each wait is for the state asked for and ends as soon as it is there; the bound only
// ends a run in which it never comes.
constexpr int kWindowStateMs = 60000;

// A maximised reading window stays so when the play window moves; F11 fills the screen without a
// frame in one press, also after the window was restored by hand, and the next F11 returns to the
// earlier rectangle and state; minimising the play window leaves the reading window where it is.
void MaximiseAndFillTheScreen(HWND play, HWND reading, HWND board) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  const auto settles = [&](const std::function<bool()>& state, const std::string& what) {
    const bool ok = WaitFor(state, kWindowStateMs);
    Check(ok, what);
    if (!ok) std::printf("  the reading window: %s\n", Described(reading).c_str());
    return ok;
  };
  const auto hasRect = [&](const RECT& wanted) {
    const RECT now = OuterOf(reading);
    return EqualRect(&now, &wanted) != 0;
  };
  const auto pressF11 = [&] { PostMessageW(board, WM_KEYDOWN, VK_F11, 0); };
  const auto framed = [&] { return (GetWindowLongPtrW(reading, GWL_STYLE) & WS_CAPTION) != 0; };
  // Maximised, the frame covers the work area (its borders beyond it).
  const auto fillsWorkArea = [&] {
    const RECT r = OuterOf(reading);
    return IsZoomed(reading) != FALSE && framed() && r.left <= workArea.left &&
           r.top <= workArea.top && r.right >= workArea.right && r.bottom >= workArea.bottom;
  };

  ShowWindow(reading, SW_MAXIMIZE);
  if (!settles(fillsWorkArea, "the reading window maximises")) return;
  Check(WaitFor([&] { return ButtonsShowTheirCaptions(reading); }, kWindowStateMs),
        "widened, the reading window's buttons are drawn with their captions");
  const RECT maximised = OuterOf(reading);
  RECT playAt = OuterOf(play);
  const LONG playLeft = playAt.left + 30;
  SetWindowPos(play, nullptr, playLeft, playAt.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The move has been handled: the play window stands at its new place.
  WaitFor([&] { return OuterOf(play).left == playLeft; }, kWindowStateMs);
  Check(IsZoomed(reading) != FALSE && hasRect(maximised),
        "a move of the play window leaves the maximised reading window maximised");

  pressF11();
  settles([&] { return hasRect(screen) && !framed(); },
          "F11 fills the whole screen without a frame");
  Check(WaitFor([&] { return ButtonsShowTheirCaptions(reading); }, kWindowStateMs),
        "full screen, the reading window's buttons are drawn with their captions");
  pressF11();
  settles([&] { return hasRect(maximised) && IsZoomed(reading) != FALSE && framed(); },
          "the next F11 returns to the maximised window");

  ShowWindow(reading, SW_RESTORE);
  if (!settles([&] { return IsZoomed(reading) == FALSE && framed() && !fillsWorkArea(); },
               "restored by hand")) {
    return;
  }
  const RECT normal = OuterOf(reading);
  pressF11();
  settles([&] { return hasRect(screen) && !framed(); },
          "one F11 fills the screen after the window was restored by hand");
  pressF11();
  settles([&] { return hasRect(normal) && IsZoomed(reading) == FALSE && framed(); },
          "the next F11 returns to exactly the earlier rectangle");

  ShowWindow(play, SW_MINIMIZE);
  WaitFor([&] { return IsIconic(play) != FALSE; }, kWindowStateMs);
  Check(hasRect(normal), "minimising the play window leaves the reading window where it is");
  ShowWindow(play, SW_RESTORE);
}

void UseTheSeekBar(HWND play) {
  const HWND bar = SeekBarOf(play);
  Check(bar != nullptr, "the play window has its seek bar");
  if (bar == nullptr) return;
  constexpr double kSeekStepsPerSecond = 10;  // the bar counts tenths of a second
  const double duration =
      static_cast<double>(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0)) / kSeekStepsPerSecond;
  // Where the bar shows `seconds`: on its groove, in the bar's pixels.
  const auto pointOf = [&](double seconds) {
    const RECT channel = AskRect(bar, TBM_GETCHANNELRECT);
    return POINT{
        channel.left + static_cast<LONG>(seconds / duration *
                                         static_cast<double>(channel.right - channel.left)),
        (channel.top + channel.bottom) / 2};
  };
  const auto mouse = [&](UINT message, WPARAM buttons, POINT at) {
    PostMessageW(bar, message, buttons, MAKELPARAM(at.x, at.y));
  };
  const auto playsAround = [&](double seconds) {
    return WaitFor([&] { return std::abs(ClockOf(play) - seconds) <= 3; }, 5000);
  };
  const POINT deep = pointOf(duration * 0.8);
  mouse(WM_LBUTTONDOWN, MK_LBUTTON, deep);
  mouse(WM_LBUTTONUP, 0, deep);
  Check(playsAround(duration * 0.8), "a click in the seek bar's groove goes to the point clicked");

  // Gripped, moved and held still for longer than the bar's updates take, then let go.
  const double held = duration * 0.4;
  const RECT thumb = AskRect(bar, TBM_GETTHUMBRECT);
  const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  mouse(WM_LBUTTONDOWN, MK_LBUTTON, grip);
  mouse(WM_MOUSEMOVE, MK_LBUTTON, pointOf(held));
  Sleep(700);
  mouse(WM_LBUTTONUP, 0, pointOf(held));
  Check(playsAround(held),
        "the seek bar's handle held still and let go plays from where it was let go");

  const int before = ClockOf(play);
  PostMessageW(bar, WM_KEYDOWN, VK_RIGHT, 0);
  Check(WaitFor([&] { return ClockOf(play) - before >= 4 && ClockOf(play) - before <= 7; }, 5000),
        "→ on the seek bar steps 5 seconds");
  const int after = ClockOf(play);
  PostMessageW(bar, WM_KEYDOWN, VK_NEXT, 0);
  Check(WaitFor([&] { return ClockOf(play) - after >= 29 && ClockOf(play) - after <= 33; }, 5000),
        "Page Down on the seek bar steps 30 seconds");
  // Back to the page-2 mark's side, where the next start comes back to.
  PostMessageW(bar, WM_KEYDOWN, VK_PRIOR, 0);
  WaitFor([&] { return ClockOf(play) >= 50 && ClockOf(play) < after; }, 5000);
}

void PlayTheDemo(const std::wstring& program, const std::wstring& demo) {
  const PROCESS_INFORMATION started = Start(program, demo);
  Check(started.hProcess != nullptr, "Vellumo.exe starts");
  std::vector<HWND> forms;
  Check(WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000),
        "both windows are shown");
  if (forms.size() != 2) return;
  // The play window holds the lists; the reading window the board.
  HWND play = !ChildrenOf(forms[0], L"LISTBOX").empty() ? forms[0] : forms[1];
  HWND reading = play == forms[0] ? forms[1] : forms[0];
  const std::vector<HWND> lists = ChildrenOf(play, L"LISTBOX");
  Check(lists.size() == 2, "the folder box and the lesson list");
  if (lists.size() != 2) return;
  HWND folderBox = lists[0];
  HWND lessonList = lists[1];
  Click(folderBox, 20, 200);
  Check(WaitFor([&] { return SendMessageW(lessonList, LB_GETCOUNT, 0, 0) == 1; }, 5000),
        "a click in the folder box lists the demo lesson");
  wchar_t entry[256]{};
  SendMessageW(lessonList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry));
  Check(std::wstring(entry) == L"At the Library.mp3", "its entry reads At the Library.mp3");

  Click(lessonList, 20, 5);
  Check(WaitFor([&] { return ClockOf(play) >= 2; }, 15000),
        "the lesson plays: the caption runs Vellumo 00:02");
  const int before = ClockOf(play);
  Sleep(2000);
  const int after = ClockOf(play);
  Check(after >= before + 1 && after <= before + 3, "the clock follows the recording in real time");

  const std::vector<HWND> boards = ChildrenOf(reading, L"VellumoBoard");
  Check(boards.size() == 1, "the reading window has its board");
  const LONG_PTR style = GetWindowLongPtrW(reading, GWL_STYLE);
  Check((style & WS_MAXIMIZEBOX) != 0 && (style & WS_MINIMIZEBOX) == 0,
        "the reading window has a maximise box and no minimise box");
  if (boards.size() != 1) return;
  RECT r{};
  GetClientRect(boards[0], &r);
  const int now = ClockOf(play);
  Click(boards[0], r.right / 2, r.bottom / 2 + 2 * 36 + 8);  // two lines below the current one
  Check(WaitFor([&] { return ClockOf(play) >= now + 4; }, 5000),
        "a click on a line further down seeks forward to it");

  HWND counter = nullptr;
  for (HWND label : ChildrenOf(reading, L"STATIC")) {
    if (Text(label) == L"1") counter = label;
  }
  Check(counter != nullptr, "the page counter shows page 1");
  std::string walked = std::to_string(ClockOf(play));
  for (int step = 0; step < 40 && ClockOf(play) < 50; ++step) {
    PostMessageW(boards[0], WM_KEYDOWN, VK_RIGHT, 0);  // the next line, as the → key does
    Sleep(250);
    walked += " " + std::to_string(ClockOf(play));
  }
  Check(counter != nullptr && WaitFor([&] { return Text(counter) == L"2"; }, 5000),
        "at the page-2 mark (00:50) the page turns");
  if (counter != nullptr && Text(counter) != L"2") {
    std::printf("  the clock read %s s, then %d s; the counter %ls\n", walked.c_str(),
                ClockOf(play), Text(counter).c_str());
  }

  // F1, and ? as the keyboard types it, each show the keys over the board; any key closes them.
  const auto helpShown = [&] {
    for (HWND label : ChildrenOf(reading, L"STATIC")) {
      if (Text(label).starts_with(L"Space") && IsWindowVisible(label)) return label;
    }
    return HWND{nullptr};
  };
  for (const auto& [message, key, name] :
       {std::tuple{WM_KEYDOWN, WPARAM{VK_F1}, "F1"}, std::tuple{WM_CHAR, WPARAM{L'?'}, "?"}}) {
    PostMessageW(boards[0], message, key, 0);
    HWND help = nullptr;
    Check(WaitFor([&] { return (help = helpShown()) != nullptr; }, 5000),
          std::string(name) + " shows the keys over the board");
    if (help != nullptr && message == WM_KEYDOWN) {
      // The panel follows the window's size: it covers the board again once the window grew.
      RECT window{};
      GetWindowRect(reading, &window);
      SetWindowPos(reading, nullptr, 0, 0, window.right - window.left + 200,
                   window.bottom - window.top + 100, SWP_NOMOVE | SWP_NOZORDER);
      const auto coveredAndComplete = [&] {
        RECT board{};
        GetWindowRect(boards[0], &board);
        bool covered = false;
        bool lastKey = false;
        for (HWND label : ChildrenOf(reading, L"STATIC")) {
          if (!IsWindowVisible(label)) continue;
          RECT panel{};
          GetWindowRect(label, &panel);
          covered = covered || EqualRect(&panel, &board) != 0;
          lastKey = lastKey || Text(label).find(L"Delete") != std::wstring::npos;
        }
        return covered && lastKey;
      };
      Check(WaitFor(coveredAndComplete, 5000),
            "the keys' panel covers the board after a resize and shows every key");
    }
    PostMessageW(boards[0], WM_KEYDOWN, 'T', 0);
    Check(help != nullptr && WaitFor([&] { return !IsWindowVisible(help); }, 5000),
          std::string("any key closes the panel ") + name + " showed");
  }

  UseTheSeekBar(play);
  CheckTheStacking(reading, boards[0]);
  MaximiseAndFillTheScreen(play, reading, boards[0]);

  PostMessageW(reading, WM_CLOSE, 0, 0);
  Check(EndedWith(started) == 0, "closing the reading window ends the program with exit code 0");
}

// Started with no place given, the program comes back to the lesson and the place it was left at,
// paused; closing the play window ends it too.
void StartWhereLeftOff(const std::wstring& program) {
  const PROCESS_INFORMATION started = Start(program);
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  HWND play = nullptr;
  for (HWND form : forms) {
    if (!ChildrenOf(form, L"LISTBOX").empty()) play = form;
  }
  Check(play != nullptr, "started again, both windows are shown");
  if (play == nullptr) return;
  Check(WaitFor([&] { return ClockOf(play) >= 50; }, 15000),
        "it comes back to the lesson where it was left (00:50 or later)");
  const int leftAt = ClockOf(play);
  Sleep(2500);
  Check(ClockOf(play) == leftAt, "and waits there, paused");
  PostMessageW(play, WM_CLOSE, 0, 0);
  Check(EndedWith(started) == 0, "closing the play window ends the program with exit code 0");
}

// The folder box shows the folder given in its place: selected, indented under the folder above it;
// a double-click on that folder climbs to it, the folder given then listed under it.
void ClimbTheFolderBox(HWND folderBox, const std::wstring& given) {
  const auto rowText = [&](LRESULT row) {
    wchar_t text[MAX_PATH]{};
    SendMessageW(folderBox, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return std::wstring(text);
  };
  const auto indent = [&](LRESULT row) { return rowText(row).find_first_not_of(L' '); };
  const auto name = [&](LRESULT row) { return rowText(row).substr(indent(row)); };
  const LRESULT current = SendMessageW(folderBox, LB_GETCURSEL, 0, 0);
  Check(current >= 1 && name(current) == given && indent(current) > indent(current - 1) &&
            name(0).ends_with(L":\\"),
        "the folder box selects the folder given, under the folders down from its drive");
  if (current < 1) return;
  RECT row{};
  SendMessageW(folderBox, LB_GETITEMRECT, static_cast<WPARAM>(current - 1),
               reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    PostMessageW(folderBox, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  }
  const auto climbed = [&] {
    if (SendMessageW(folderBox, LB_GETCURSEL, 0, 0) != current - 1) return false;
    const LRESULT rows = SendMessageW(folderBox, LB_GETCOUNT, 0, 0);
    for (LRESULT below = current; below < rows; ++below) {
      if (name(below) == given && indent(below) > indent(current - 1)) return true;
    }
    return false;
  };
  Check(WaitFor(climbed, 5000),
        "a double-click on the folder above opens it, the given one under it");
}

// A folder of two lessons: a key that moves the list's selection opens that lesson, as a click on
// it would; a click on the list where there is no entry changes nothing.
void ChooseLessonsByKeys(const std::wstring& program, const std::wstring& demo) {
  wchar_t temporary[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"vellumo-two-lessons";
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* name : {L"\\A.mp3", L"\\B.mp3"}) {
    CopyFileW((demo + L"\\At the Library.mp3").c_str(), (folder + name).c_str(), FALSE);
  }
  const PROCESS_INFORMATION started = Start(program, folder);
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  const auto [play, lessons] = ListHolding(forms, L"B.mp3");
  Check(lessons != nullptr, "the folder given lists its two lessons");
  if (lessons == nullptr) return;
  PostMessageW(lessons, WM_KEYDOWN, VK_DOWN, 0);
  Check(WaitFor([&] { return ClockOf(play) >= 3; }, 15000), "↓ in the list opens the first lesson");
  RECT list{};
  GetClientRect(lessons, &list);
  Click(lessons, list.right / 2, list.bottom - 4);  // below the two entries
  Sleep(1500);
  Check(ClockOf(play) >= 4, "a click on no entry leaves the lesson playing on");
  // Far into the first lesson, then the second: the seek bar's handle goes back to the start, and
  // none is left standing where it was.
  const HWND bar = SeekBarOf(play);
  const RECT groove = AskRect(bar, TBM_GETCHANNELRECT);
  Click(bar, groove.left + (groove.right - groove.left) * 4 / 5, (groove.top + groove.bottom) / 2);
  Check(WaitFor([&] { return ClockOf(play) >= 100; }, 15000), "a click far along the seek bar");
  PostMessageW(lessons, WM_KEYDOWN, VK_DOWN, 0);
  Check(
      WaitFor([&] { return SendMessageW(lessons, LB_GETCURSEL, 0, 0) == 1 && ClockOf(play) <= 1; },
              5000),
      "↓ again opens the second lesson from its start");
  Check(WaitFor([&] { return HandlesShown(bar) == 1; }, kWindowStateMs),
        "the seek bar shows one handle after the lesson changed");
  std::printf("  the seek bar shows %d handle(s)\n", HandlesShown(bar));
  for (HWND box : ChildrenOf(play, L"LISTBOX")) {
    if (box != lessons) ClimbTheFolderBox(box, L"vellumo-two-lessons");
  }
  PostMessageW(play, WM_CLOSE, 0, 0);
  Check(EndedWith(started) == 0, "closing the play window ends the program with exit code 0");
  for (const wchar_t* name : {L"\\A.mp3", L"\\B.mp3"}) DeleteFileW((folder + name).c_str());
  RemoveDirectoryW(folder.c_str());
}

// The size on screen of the lesson list and the board of the program started on `demo`.
struct ShownSizes {
  SIZE lessons{};
  SIZE board{};
};

ShownSizes SizesShown(const std::wstring& program, const std::wstring& demo) {
  // The windows at their designed size, not where an earlier run left them.
  const PROCESS_INFORMATION started = Start(program, demo, L"--fresh");
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  ShownSizes sizes;
  const auto sizeOf = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  if (HWND lessons = ListHolding(forms, L"At the Library.mp3").second; lessons != nullptr) {
    sizes.lessons = sizeOf(lessons);
  }
  for (HWND form : forms) {
    for (HWND board : ChildrenOf(form, L"VellumoBoard")) sizes.board = sizeOf(board);
    PostMessageW(form, WM_CLOSE, 0, 0);
  }
  EndedWith(started);
  return sizes;
}

// With the display at 125 %, the windows are drawn a quarter larger by the program itself, not
// left at their design size (or stretched blurred by the system).
void ScaleWithTheDisplay(const std::wstring& program, const std::wstring& demo) {
  const ShownSizes designed = SizesShown(program, demo);
  HKEY desktop = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &desktop, nullptr);
  DWORD before = 0;
  DWORD size = sizeof before;
  const bool had = RegQueryValueExW(desktop, L"LogPixels", nullptr, nullptr,
                                    reinterpret_cast<BYTE*>(&before), &size) == ERROR_SUCCESS;
  const DWORD larger = 120;
  RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&larger),
                 sizeof larger);
  const ShownSizes scaled = SizesShown(program, demo);
  if (had) {
    RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before),
                   sizeof before);
  } else {
    RegDeleteValueW(desktop, L"LogPixels");
  }
  RegCloseKey(desktop);
  const auto quarterLarger = [](LONG at96, LONG shown) {
    return at96 > 0 && std::abs(shown * 4 - at96 * 5) <= 8;
  };
  std::printf("  at 96 dpi: list %ldx%ld, board %ldx%ld; at 120: list %ldx%ld, board %ldx%ld\n",
              designed.lessons.cx, designed.lessons.cy, designed.board.cx, designed.board.cy,
              scaled.lessons.cx, scaled.lessons.cy, scaled.board.cx, scaled.board.cy);
  Check(quarterLarger(designed.lessons.cx, scaled.lessons.cx) &&
            quarterLarger(designed.lessons.cy, scaled.lessons.cy) &&
            quarterLarger(designed.board.cx, scaled.board.cx) &&
            quarterLarger(designed.board.cy, scaled.board.cy),
        "at 125 % the lesson list and the board are a quarter larger");
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The leftmost and rightmost columns of `board` drawn in the spoken word's colour, as the screen
// shows them; {-1, -1} for none.
std::pair<int, int> SpokenColumns(HWND board) {
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = PixelsShown(board, width, height);
  std::pair<int, int> columns{-1, -1};
  const auto similar = [](int a, int b) { return std::abs(a - b) <= 30; };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      if (!similar((p >> 16) & 0xFF, vellumo::RedOf(vellumo::kSpokenWordColour)) ||
          !similar((p >> 8) & 0xFF, vellumo::GreenOf(vellumo::kSpokenWordColour)) ||
          !similar(p & 0xFF, vellumo::BlueOf(vellumo::kSpokenWordColour))) {
        continue;
      }
      columns = columns.first < 0
                    ? std::pair{x, x}
                    : std::pair{std::min(columns.first, x), std::max(columns.second, x)};
    }
  }
  return columns;
}

// A lesson as packs have it: a WAV recording, a text with an offset, word times and a turn to page
// 10, and pages named 001.jpg ... 010.jpg.
void PlayALessonAsPacksHaveIt(const std::wstring& program, const std::wstring& demo) {
  wchar_t temporary[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"vellumo-any-lesson";
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((folder + L"\\Tone").c_str(), nullptr);
  WriteBytes(folder + L"\\Tone.wav", vellumo::test::ToneWav(12));
  // Every time 1 s sooner: the words at 0, 2 and 4 s, page 10 at 00:06 (翻10[00:07]10页).
  WriteBytes(folder + L"\\Tone.lrc",
             "[offset:1000]\r\n[00:01.00]<00:01.00>Good <00:03.00>morning <00:05.00>everyone\r\n"
             "\xB7\xAD"
             "10[00:07]10\xD2\xB3[00:09.00]Next line.\r\n");
  for (int page = 1; page <= 10; ++page) {
    wchar_t name[32];
    std::swprintf(name, 32, L"\\Tone\\%03d.jpg", page);
    CopyFileW((demo + L"\\At the Library\\" + std::to_wstring(page % 3 + 1) + L".jpg").c_str(),
              (folder + name).c_str(), FALSE);
  }
  // The board is read off the screen: the windows where they open, not where a run left them.
  const PROCESS_INFORMATION started = Start(program, folder, L"--fresh");
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  const auto [play, lessons] = ListHolding(forms, L"Tone.wav");
  Check(lessons != nullptr, "a WAV recording is listed");
  if (lessons == nullptr || forms.size() != 2) return;
  HWND reading = forms[0] == play ? forms[1] : forms[0];
  const std::vector<HWND> boards = ChildrenOf(reading, L"VellumoBoard");
  SetForegroundWindow(reading);
  PostMessageW(lessons, WM_KEYDOWN, VK_DOWN, 0);
  std::pair<int, int> good{-1, -1};
  std::pair<int, int> morning{-1, -1};
  Check(WaitFor([&] { return ClockOf(play) == 1; }, 15000), "the WAV lesson plays");
  if (boards.size() == 1) good = SpokenColumns(boards[0]);
  WaitFor([&] { return ClockOf(play) == 3; }, 5000);
  if (boards.size() == 1) morning = SpokenColumns(boards[0]);
  std::printf("  the spoken word's columns: Good %d-%d, morning %d-%d\n", good.first, good.second,
              morning.first, morning.second);
  Check(good.first >= 0 && morning.first > good.second,
        "the spoken word's colour moves from Good on to morning");
  HWND counter = nullptr;
  for (HWND label : ChildrenOf(reading, L"STATIC")) {
    if (Text(label) == L"1") counter = label;
  }
  Check(counter != nullptr && WaitFor([&] { return Text(counter) == L"10"; }, 10000),
        "at the mark, moved by the offset, the page turns to page 10 (010.jpg)");

  // After the end: one play state. ← puts the sentence before in place and waits there, paused,
  // as the label says; the first Space plays it.
  HWND state = nullptr;
  for (HWND label : ChildrenOf(play, L"STATIC")) {
    if (Text(label) == L"播放") state = label;
  }
  Check(state != nullptr && WaitFor([&] { return Text(state) == L"暂停"; }, 15000),
        "at the recording's end the play state says paused");
  if (state != nullptr && boards.size() == 1) {
    PostMessageW(boards[0], WM_KEYDOWN, VK_LEFT, 0);
    Check(WaitFor([&] { return ClockOf(play) < 11; }, 5000),
          "after the end, ← goes to the sentence before");
    const int waiting = ClockOf(play);
    Sleep(1500);
    Check(ClockOf(play) == waiting && Text(state) == L"暂停", "and waits there, as the label says");
    PostMessageW(boards[0], WM_KEYDOWN, VK_SPACE, 0);
    Check(WaitFor([&] { return Text(state) == L"播放" && ClockOf(play) > waiting; }, 5000),
          "the first Space plays on from there");
  }
  PostMessageW(play, WM_CLOSE, 0, 0);
  EndedWith(started);
}

// A scanned text page saved with two colours (a 1-bit palette PNG) shows as the page is: ink and
// paper where they are, and fine print shrunk to the box an even grey, not a speckle.
void ShowATwoColourPage(const std::wstring& program) {
  wchar_t temporary[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"vellumo-scan";
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((folder + L"\\Scan").c_str(), nullptr);
  WriteBytes(folder + L"\\Scan.wav", vellumo::test::ToneWav(6));
  WriteBytes(folder + L"\\Scan.lrc", "[00:00.50]A page.\r\n");
  WriteBytes(folder + L"\\Scan\\1.png",
             vellumo::test::PagePng(3, 1, std::string("\0\0\0\xFF\xFF\xFF", 6), 0, 1));
  const PROCESS_INFORMATION started = Start(program, folder, L"--fresh");
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  const auto [play, lessons] = ListHolding(forms, L"Scan.wav");
  Check(lessons != nullptr, "the scanned lesson is listed");
  if (lessons == nullptr || forms.size() != 2) return;
  HWND reading = forms[0] == play ? forms[1] : forms[0];
  const std::vector<HWND> pictures = ChildrenOf(reading, L"VellumoPicture");
  PostMessageW(lessons, WM_KEYDOWN, VK_DOWN, 0);
  Check(WaitFor([&] { return ClockOf(play) >= 1; }, 15000), "the scanned lesson plays");
  if (pictures.size() != 1) {
    Check(false, "the reading window has its picture box");
    return;
  }
  SetForegroundWindow(reading);
  Sleep(500);
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = PixelsShown(pictures[0], width, height);
  // The square page, shrunk to the box's width, stands in its middle.
  const int side = std::min(width, height);
  const int left = (width - side) / 2;
  const int top = (height - side) / 2;
  const auto grey = [&](int x, int y) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(top + y) * width + left + x];
    return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
  };
  int even = 0;
  int print = 0;
  for (int y = side * 5 / 8; y < side * 15 / 16; ++y) {
    for (int x = side / 16; x < side * 15 / 16; ++x) {
      ++print;
      if (grey(x, y) > 60 && grey(x, y) < 195) ++even;
    }
  }
  std::printf("  the page %dx%d: ink %d, paper %d, fine print grey in %d of %d pixels\n", side,
              side, grey(side / 4, side / 4), grey(side * 3 / 4, side / 4), even, print);
  Check(grey(side / 4, side / 4) < 40 && grey(side * 3 / 4, side / 4) > 215,
        "the two-colour page's ink and paper show where they are");
  Check(print > 0 && even * 10 >= print * 9, "its fine print shrunk is an even grey");
  PostMessageW(play, WM_CLOSE, 0, 0);
  EndedWith(started);
}

// Presses `key` with Ctrl held as the keyboard does, into the window in front.
void PressWithControl(WORD key) {
  INPUT keys[4]{};
  for (INPUT& input : keys) input.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_CONTROL;
  keys[1].ki.wVk = key;
  keys[2].ki.wVk = key;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_CONTROL;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
  Sleep(300);
}

std::string ReadBytes(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A spoken recording without a text gets numbered lines from its pauses, which sentence mode
// stops at; in the timing editor a nudge and a save write a lesson text beside it, and one edit of
// a GBK text changes that line only.
void MakeLinesForARecordingWithoutText(const std::wstring& program, const std::wstring& spoken) {
  wchar_t temporary[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"vellumo-spoken";
  CreateDirectoryW(folder.c_str(), nullptr);
  DeleteFileW((folder + L"\\Spoken.lrc").c_str());
  DeleteFileW((folder + L"\\Spoken.lrc.bak").c_str());
  CopyFileW(spoken.c_str(), (folder + L"\\Spoken.wav").c_str(), FALSE);
  // The same recording with a GBK text: a title, a page-turn marker and the first two sentences.
  const std::string gbk =
      "[ti:Spoken]\r\n\xB7\xAD"
      "02[00:09]02\xD2\xB3\r\n[00:01.00]Good morning.\r\n"
      "[00:03.41]\xBD\xF1\xCC\xEC\r\n";
  CopyFileW(spoken.c_str(), (folder + L"\\Texted.wav").c_str(), FALSE);
  WriteBytes(folder + L"\\Texted.lrc", gbk);
  DeleteFileW((folder + L"\\Texted.lrc.bak").c_str());

  const PROCESS_INFORMATION started = Start(program, folder);
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(started.dwProcessId)).size() == 2; }, 20000);
  const auto [play, lessons] = ListHolding(forms, L"Spoken.wav");
  Check(lessons != nullptr, "the spoken recording is listed");
  if (lessons == nullptr || forms.size() != 2) return;
  HWND reading = forms[0] == play ? forms[1] : forms[0];
  const std::vector<HWND> boards = ChildrenOf(reading, L"VellumoBoard");
  const std::vector<HWND> strips = ChildrenOf(reading, L"VellumoWaveform");
  if (boards.size() != 1 || strips.size() != 1) {
    Check(false, "the reading window has its board and its waveform strip");
    return;
  }
  const int spokenRow =
      static_cast<int>(SendMessageW(lessons, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(L"Spoken.wav")));
  SendMessageW(lessons, LB_SETCURSEL, static_cast<WPARAM>(spokenRow), 0);
  RECT row{};
  SendMessageW(lessons, LB_GETITEMRECT, static_cast<WPARAM>(spokenRow),
               reinterpret_cast<LPARAM>(&row));
  Click(lessons, row.left + 5, (row.top + row.bottom) / 2);
  Check(WaitFor([&] { return Text(reading) == L"未找到课文 · 已自动分句 (8)"; }, 30000),
        "the recording without text gets its eight sentences as lines");
  std::printf("  the reading window says: %ls\n", Text(reading).c_str());

  // Sentence mode from line 2 (1 s to 3.4 s): the clock stops at the line's end.
  SetForegroundWindow(reading);
  PostMessageW(boards[0], WM_KEYDOWN, 'S', 0);
  Sleep(300);
  const int before = ClockOf(play);
  PostMessageW(boards[0], WM_KEYDOWN, VK_RIGHT, 0);
  Sleep(5000);
  const int stopped = ClockOf(play);
  Sleep(1500);
  std::printf("  sentence mode: clock %d s, then %d s and %d s\n", before, stopped, ClockOf(play));
  Check(stopped == ClockOf(play) && stopped < 12,
        "sentence mode stops at the end of an automatic line");
  PostMessageW(boards[0], WM_KEYDOWN, 'S', 0);

  // The editor: its strip shows, a nudge and a save write the lines beside the recording.
  PostMessageW(boards[0], WM_KEYDOWN, VK_F2, 0);
  Check(WaitFor([&] { return IsWindowVisible(strips[0]) != FALSE; }, 5000),
        "F2 shows the waveform under the board");
  SetForegroundWindow(reading);
  SetFocus(boards[0]);
  PressWithControl(VK_RIGHT);
  PressWithControl('S');
  Check(WaitFor([&] { return Text(reading) == L"已保存 Spoken.lrc"; }, 5000),
        "Ctrl+S saves the lesson text");
  const std::vector<std::string> saved = LinesOf(ReadBytes(folder + L"\\Spoken.lrc"));
  Check(saved.size() == 8 && saved[0].find("]1") != std::string::npos,
        "the saved text holds the eight numbered lines");

  // A GBK text: one nudge changes its line only.
  const int textedRow =
      static_cast<int>(SendMessageW(lessons, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(L"Texted.wav")));
  SendMessageW(lessons, LB_GETITEMRECT, static_cast<WPARAM>(textedRow),
               reinterpret_cast<LPARAM>(&row));
  Click(lessons, row.left + 5, (row.top + row.bottom) / 2);
  Check(WaitFor([&] { return ClockOf(play) >= 2; }, 15000), "the GBK lesson plays");
  SetForegroundWindow(reading);
  SetFocus(boards[0]);
  PressWithControl(VK_RIGHT);
  PressWithControl('S');
  WaitFor([&] { return Text(reading) == L"已保存 Texted.lrc"; }, 5000);
  const std::vector<std::string> original = LinesOf(gbk);
  const std::vector<std::string> edited = LinesOf(ReadBytes(folder + L"\\Texted.lrc"));
  int differing = 0;
  for (std::size_t i = 0; i < original.size() && i < edited.size(); ++i) {
    differing += original[i] != edited[i] ? 1 : 0;
  }
  std::printf("  the GBK text after one nudge: %d line(s) of %zu differ\n", differing,
              edited.size());
  Check(edited.size() == original.size() && differing == 1,
        "a nudge in a GBK text changes that line only");
  Check(ReadBytes(folder + L"\\Texted.lrc.bak") == gbk, "the original is kept as .bak");

  // Ctrl+Enter: the sentence's words in a dialog, written again and saved in GBK.
  SetForegroundWindow(reading);
  SetFocus(boards[0]);
  PressWithControl(VK_RETURN);
  HWND dialog = nullptr;
  WaitFor([&] { return (dialog = FindWindowW(L"#32770", L"改写本句")) != nullptr; }, 5000);
  Check(dialog != nullptr, "Ctrl+Enter opens the sentence's words in a dialog");
  if (dialog != nullptr) {
    const std::wstring shown = ControlText(GetDlgItem(dialog, 101));
    std::printf("  the dialog shows: %ls\n", shown.c_str());
    Check(shown == L"Good morning." || shown == L"今天", "the dialog holds the sentence's words");
    SetDlgItemTextW(dialog, 101, L"Good evening.");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    Check(WaitFor([&] { return IsWindow(dialog) == FALSE; }, 5000), "OK closes the dialog");
    SetForegroundWindow(reading);
    SetFocus(boards[0]);
    PressWithControl('S');
    Check(WaitFor(
              [&] {
                return ReadBytes(folder + L"\\Texted.lrc").find("]Good evening.\r\n") !=
                       std::string::npos;
              },
              5000),
          "the words written again are saved");
  }
  PostMessageW(play, WM_CLOSE, 0, 0);
  EndedWith(started);
}

// A one-lesson folder `name` in the temporary folder: the spoken recording as `lesson` (with its
// own extension) with the lesson text `lrc`.
std::wstring OneLessonFolder(const wchar_t* name, const std::wstring& spoken,
                             const std::wstring& lesson, const std::string& lrc) {
  wchar_t temporary[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  CopyFileW(spoken.c_str(),
            (folder + L"\\" + lesson + std::filesystem::path(spoken).extension().wstring()).c_str(),
            FALSE);
  WriteBytes(folder + L"\\" + lesson + L".lrc", lrc);
  return folder;
}

// The learner's own folder `name` in their roaming profile, emptied of an earlier run's files.
std::filesystem::path EmptiedLearnerFolder(const wchar_t* name) {
  wchar_t* roaming = nullptr;
  SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
  const std::filesystem::path folder = std::filesystem::path(roaming) / L"Vellumo" / name;
  CoTaskMemFree(roaming);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return folder;
}

// The program started on a one-lesson folder and its lesson clicked and playing: its windows,
// the board and the reading window's one child of class `strip`; no reading window when any
// of that could not be had (said).
struct PlayingLesson {
  PROCESS_INFORMATION started{};
  HWND play = nullptr;
  HWND reading = nullptr;
  HWND board = nullptr;
  HWND strip = nullptr;
};
PlayingLesson PlayTheOnlyLesson(const std::wstring& program, const std::wstring& folder,
                                const std::wstring& options, const wchar_t* entry,
                                const wchar_t* strip) {
  PlayingLesson lesson;
  lesson.started = Start(program, folder, options);
  std::vector<HWND> forms;
  WaitFor([&] { return (forms = FormsOf(lesson.started.dwProcessId)).size() == 2; }, 20000);
  const auto [play, lessons] = ListHolding(forms, entry);
  Check(lessons != nullptr, "the lesson is listed");
  if (lessons == nullptr || forms.size() != 2) return lesson;
  HWND reading = forms[0] == play ? forms[1] : forms[0];
  const std::vector<HWND> boards = ChildrenOf(reading, L"VellumoBoard");
  const std::vector<HWND> strips = ChildrenOf(reading, strip);
  if (boards.size() != 1 || strips.size() != 1) {
    Check(false, "the reading window has its board and the practice's strip");
    return lesson;
  }
  SendMessageW(lessons, LB_SETCURSEL, 0, 0);
  RECT row{};
  SendMessageW(lessons, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  Click(lessons, row.left + 5, (row.top + row.bottom) / 2);
  Check(WaitFor([&] { return ClockOf(play) >= 1; }, 15000), "the lesson plays");
  SetForegroundWindow(reading);
  return {lesson.started, play, reading, boards[0], strips[0]};
}

// The first of `parent`'s STATIC children whose text starts with `start`, or null.
HWND LabelStarting(HWND parent, const std::wstring& start) {
  for (HWND label : ChildrenOf(parent, L"Static")) {
    if (IsWindowVisible(label) != FALSE && Text(label).starts_with(start)) return label;
  }
  return nullptr;
}

void TypeInto(HWND box, const std::wstring& text) {
  SetWindowTextW(box, L"");
  for (const wchar_t c : text) PostMessageW(box, WM_CHAR, c, 0);
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(box, WM_CHAR, L'\r', 0);
  Sleep(300);
}

// Dictation: F4 shows the box under the board; a line typed right scores full, one typed with two
// wrong words three times is marked and scored lower, the report comes at the end, and what was
// done is kept in the learner's data folder.
void WriteALessonDown(const std::wstring& program, const std::wstring& spoken) {
  const std::wstring folder = OneLessonFolder(
      L"vellumo-dictation", spoken, L"Dictated",
      "[00:01.00]Good morning, boys and girls.\r\n[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\r\n"
      "[00:03.41]Today we will learn about animals.\r\n");
  const std::filesystem::path kept = EmptiedLearnerFolder(L"dictation");
  const PlayingLesson lesson = PlayTheOnlyLesson(program, folder, {}, L"Dictated.wav", L"Edit");
  if (lesson.reading == nullptr) return;
  HWND reading = lesson.reading;
  HWND box = lesson.strip;
  PostMessageW(lesson.board, WM_KEYDOWN, VK_F4, 0);
  Check(WaitFor([&] { return IsWindowVisible(box) != FALSE; }, 5000),
        "F4 shows dictation's box under the board");
  Check(WaitFor(
            [&] {
              GUITHREADINFO focus{};
              focus.cbSize = sizeof focus;
              return GetGUIThreadInfo(GetWindowThreadProcessId(reading, nullptr), &focus) &&
                     focus.hwndFocus == box;
            },
            3000),
        "the box has the keys");

  TypeInto(box, L"good morning boys and girls");
  Check(WaitFor([&] { return LabelStarting(reading, L"100 分 · 全对") != nullptr; }, 5000),
        "a line typed right scores full");
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);  // the next line
  Sleep(300);
  for (int i = 0; i < 3; ++i) TypeInto(box, L"Today we would learn about plants.");
  Check(WaitFor([&] { return LabelStarting(reading, L"27 分 · 写错 2") != nullptr; }, 5000),
        "a line with two wrong words scores lower and says so");
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);  // the end of the lesson: its report
  Check(WaitFor([&] { return LabelStarting(reading, L"听写报告") != nullptr; }, 5000),
        "the report shows at the end of the lesson");
  PostMessageW(lesson.play, WM_CLOSE, 0, 0);
  EndedWith(lesson.started);
  std::error_code error;
  Check(std::filesystem::directory_iterator(kept, error) != std::filesystem::directory_iterator(),
        "what was done is kept in the learner's data folder");
}

// The takes kept in the learner's data folder: each kept take's file, and the list's scores.
struct KeptTakes {
  int files = 0;
  std::vector<int> scores;
};
KeptTakes TakesIn(const std::filesystem::path& takes) {
  KeptTakes kept;
  std::error_code error;
  for (const auto& lesson : std::filesystem::directory_iterator(takes, error)) {
    for (const auto& file : std::filesystem::directory_iterator(lesson.path(), error)) {
      if (file.path().extension() == ".wav") ++kept.files;
      if (file.path().filename() != "takes.txt") continue;
      for (const std::string& line : LinesOf(ReadBytes(file.path().wstring()))) {
        int lineNumber = 0;
        int take = 0;
        int score = 0;
        if (std::sscanf(line.c_str(), "%d %d %d", &lineNumber, &take, &score) == 3) {
          kept.scores.push_back(score);
        }
      }
    }
  }
  return kept;
}

// Shadowing with a sound file as the microphone: F5 shows the strip, the first line plays, the
// take after it is scored and kept in the learner's data folder; Ctrl+Delete removes it.
void ShadowALine(const std::wstring& program, const std::wstring& spoken,
                 const std::wstring& take) {
  const std::wstring folder = OneLessonFolder(
      L"vellumo-shadowing", spoken, L"Shadowed",
      "[00:01.00]Good morning, boys and girls.\r\n[00:03.41]Today we will learn about "
      "animals.\r\n");
  const std::filesystem::path takes = EmptiedLearnerFolder(L"takes");
  const PlayingLesson lesson = PlayTheOnlyLesson(program, folder, L"--microphone \"" + take + L"\"",
                                                 L"Shadowed.wav", L"VellumoShadowing");
  if (lesson.reading == nullptr) return;
  PostMessageW(lesson.board, WM_KEYDOWN, VK_F5, 0);
  Check(WaitFor([&] { return IsWindowVisible(lesson.strip) != FALSE; }, 5000),
        "F5 shows shadowing's strip under the board");
  KeptTakes kept;
  Check(WaitFor([&] { return !(kept = TakesIn(takes)).scores.empty(); }, 30000),
        "the take after the line is scored and kept");
  if (!kept.scores.empty()) std::printf("  the take scored %d\n", kept.scores.front());
  Check(kept.files == 1 && !kept.scores.empty() && kept.scores.front() >= 50,
        "the learner's take of the line scores well and is kept as a sound file");
  SetForegroundWindow(lesson.reading);
  SetFocus(lesson.board);
  PressWithControl(VK_DELETE);
  Check(WaitFor([&] { return TakesIn(takes).files == 0; }, 5000), "Ctrl+Delete removes the take");
  PostMessageW(lesson.play, WM_CLOSE, 0, 0);
  EndedWith(lesson.started);
}

// Whether `board` shows any pixel in `colour`.
bool Shows(HWND board, vellumo::Colour colour) {
  int width = 0;
  int height = 0;
  const std::vector<std::uint32_t> pixels = PixelsShown(board, width, height);
  const auto similar = [](int a, int b) { return std::abs(a - b) <= 30; };
  return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) {
    return similar((p >> 16) & 0xFF, vellumo::RedOf(colour)) &&
           similar((p >> 8) & 0xFF, vellumo::GreenOf(colour)) &&
           similar(p & 0xFF, vellumo::BlueOf(colour));
  });
}

// A lesson text that gives only its lines' times (the spoken fixture's sentences at their true
// starts): the words are found in the recording and the one being spoken is lit; "." plays a
// word alone; shadowing a take with a word replaced marks that word under the line.
void HearAPlainLessonsWords(const std::wstring& program, const std::wstring& spoken,
                            const std::wstring& replacedTake) {
  const std::wstring fixture = std::filesystem::path(spoken).parent_path().wstring();
  const std::vector<std::string> sentences = LinesOf(ReadBytes(fixture + L"\\lesson.txt"));
  const std::vector<std::string> starts = LinesOf(ReadBytes(fixture + L"\\starts.txt"));
  std::string lrc;
  for (std::size_t i = 0; i < sentences.size() && i < starts.size(); ++i) {
    const int ms = std::atoi(starts[i].c_str());
    char tag[16];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    lrc += tag + sentences[i] + "\r\n";
  }
  const std::wstring folder = OneLessonFolder(L"vellumo-words", spoken, L"Worded", lrc);
  EmptiedLearnerFolder(L"takes");
  // The board is read off the screen: the windows where they open, not where a run left them.
  const PlayingLesson lesson =
      PlayTheOnlyLesson(program, folder, L"--fresh --microphone \"" + replacedTake + L"\"",
                        L"Worded.wav", L"VellumoShadowing");
  if (lesson.reading == nullptr) return;
  HWND state = nullptr;
  for (HWND label : ChildrenOf(lesson.play, L"STATIC")) {
    if (Text(label) == L"播放") state = label;
  }
  Check(WaitFor([&] { return SpokenColumns(lesson.board).first >= 0; }, 25000),
        "a plain lesson's spoken word is lit");
  if (state == nullptr) return;
  PostMessageW(lesson.board, WM_KEYDOWN, VK_SPACE, 0);
  Check(WaitFor([&] { return Text(state) == L"暂停"; }, 5000), "Space pauses");
  const int before = ClockOf(lesson.play);
  PostMessageW(lesson.board, WM_KEYDOWN, VK_OEM_PERIOD, 0);
  Check(WaitFor([&] { return Text(state) == L"播放"; }, 5000), ". plays a word");
  Check(WaitFor([&] { return Text(state) == L"暂停"; }, 5000) && ClockOf(lesson.play) <= before + 2,
        "and pauses where it ends");

  // Back to the first sentence, shadowed with a take that says "tables" for "boys".
  for (int i = 0; i < 10; ++i) PostMessageW(lesson.board, WM_KEYDOWN, VK_LEFT, 0);
  Sleep(500);
  PostMessageW(lesson.board, WM_KEYDOWN, VK_F5, 0);
  Check(WaitFor([&] { return IsWindowVisible(lesson.strip) != FALSE; }, 5000),
        "F5 shows shadowing's strip");
  // Heard as something else (unclear) or not heard at all (missing), as the take's sound has it.
  Check(WaitFor(
            [&] {
              return Shows(lesson.board, vellumo::kTakeUnclearColour) ||
                     Shows(lesson.board, vellumo::kTakeMissingColour);
            },
            40000),
        "the word the take replaced is marked under the line");
  PostMessageW(lesson.play, WM_CLOSE, 0, 0);
  EndedWith(lesson.started);
}

// A bilingual lesson (each English line with its translation at its time): → goes on to the next
// sentence, A–B over two of them loops, two nudges move a pair twice, and F5 shadows the sentence
// being spoken.
void FollowTheSentencesOfABilingualLesson(const std::wstring& program, const std::wstring& spoken,
                                          const std::wstring& take) {
  const std::string lrc =
      "[ti:Pairs]\r\n[00:01.00]Good morning, boys and girls.\r\n[00:01.00]\xD4\xE7\r\n"
      "[00:03.41]Today we will learn about animals.\r\n[00:03.41]\xBD\xF1\xCC\xEC\r\n"
      "[00:05.83]Look at the picture on page twelve.\r\n[00:05.83]\xBF\xB4\r\n"
      "[00:08.43]What can you see?\r\n[00:08.43]\xBF\xB4\r\n";
  const std::wstring folder = OneLessonFolder(L"vellumo-bilingual", spoken, L"Pairs", lrc);
  DeleteFileW((folder + L"\\Pairs.lrc.bak").c_str());
  const PlayingLesson lesson = PlayTheOnlyLesson(program, folder, L"--microphone \"" + take + L"\"",
                                                 L"Pairs.wav", L"VellumoWaveform");
  if (lesson.reading == nullptr) return;
  const auto press = [&](WPARAM key) { PostMessageW(lesson.board, WM_KEYDOWN, key, 0); };
  // In the first sentence: → starts the second, not the first's translation.
  press(VK_RIGHT);
  Check(WaitFor([&] { return ClockOf(lesson.play) == 3; }, 5000),
        "→ in a bilingual lesson starts the next sentence");
  // A in the second sentence and in the third: played on to the third's end, it loops.
  press('A');
  Check(WaitFor([&] { return ClockOf(lesson.play) >= 6; }, 8000), "the third sentence plays");
  press('A');
  Check(WaitFor([&] { return ClockOf(lesson.play) == 3; }, 8000),
        "A–B over two bilingual pairs loops");
  press('A');  // cleared
  // Paused at the second pair's start, two nudges move it 100 ms.
  press(VK_SPACE);
  press('R');
  press(VK_F2);
  Check(WaitFor([&] { return IsWindowVisible(lesson.strip) != FALSE; }, 5000),
        "F2 shows the editor");
  SetForegroundWindow(lesson.reading);
  SetFocus(lesson.board);
  PressWithControl(VK_RIGHT);
  PressWithControl(VK_RIGHT);
  PressWithControl('S');
  WaitFor([&] { return Text(lesson.reading) == L"已保存 Pairs.lrc"; }, 5000);
  const std::string saved = ReadBytes(folder + L"\\Pairs.lrc");
  std::size_t moved = 0;
  for (std::size_t at = saved.find("[00:03.51]"); at != std::string::npos;
       at = saved.find("[00:03.51]", at + 1)) {
    ++moved;
  }
  Check(moved == 2 && saved.find("[00:01.00]") != std::string::npos,
        "two nudges move the pair being spoken 100 ms, its translation with it");
  press(VK_F2);
  // In the third sentence, shadowing starts at it: the line plays from there, never from the first.
  // (Nudged past the paused position, the second pair is the next sentence from there.)
  press(VK_RIGHT);
  press(VK_RIGHT);
  Check(WaitFor([&] { return ClockOf(lesson.play) == 5; }, 5000), "→ to the third sentence");
  press(VK_F5);
  bool earlier = false;
  Check(WaitFor(
            [&] {
              const int clock = ClockOf(lesson.play);
              earlier = earlier || (clock >= 0 && clock < 5);
              return clock >= 7;
            },
            10000) &&
            !earlier,
        "F5 plays the sentence being spoken");
  PostMessageW(lesson.play, WM_CLOSE, 0, 0);
  EndedWith(lesson.started);
}

// An M4A lesson, which Media Foundation decodes: in the timing editor its waveform and its lines'
// marks show while it plays, the first time it is opened.
void EditAnM4aLesson(const std::wstring& program, const std::wstring& m4a) {
  const std::string lrc =
      "[ti:Aac]\r\n[00:01.00]Good morning, boys and girls.\r\n"
      "[00:03.41]Today we will learn about animals.\r\n"
      "[00:05.83]Look at the picture on page twelve.\r\n[00:08.43]What can you see?\r\n";
  const std::wstring folder = OneLessonFolder(L"vellumo-m4a", m4a, L"Aac", lrc);
  // A recording new to the program: nothing of it is in the cache from an earlier run.
  HANDLE file = CreateFileW((folder + L"\\Aac.m4a").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  SetFileTime(file, nullptr, nullptr, &now);
  CloseHandle(file);
  const PlayingLesson lesson =
      PlayTheOnlyLesson(program, folder, L"--fresh", L"Aac.m4a", L"VellumoWaveform");
  if (lesson.reading == nullptr) return;
  PostMessageW(lesson.board, WM_KEYDOWN, VK_F2, 0);
  Check(WaitFor([&] { return IsWindowVisible(lesson.strip) != FALSE; }, 5000),
        "F2 shows the M4A lesson's waveform strip");
  Check(WaitFor(
            [&] {
              return Shows(lesson.strip, vellumo::kWaveformColour) &&
                     Shows(lesson.strip, vellumo::kWaveformMarkColour);
            },
            30000),
        "the M4A lesson's waveform and line marks are drawn");
  PostMessageW(lesson.play, WM_CLOSE, 0, 0);
  EndedWith(lesson.started);
}

}  // namespace

int main(int argc, char** argv) {
  // An installed program: the demo beside it plays, and nothing else is asked of it.
  if (argc == 4 && std::string(argv[3]) == "--demo-only") {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    PlayTheDemo(WindowsPath(argv[1]), WindowsPath(argv[2]));
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
  }
  if (argc != 3 && argc != 7) {
    std::fprintf(stderr,
                 "usage: drive_vellumo VELLUMO_EXE DEMO_FOLDER [SPOKEN_WAV TAKE_WAV "
                 "REPLACED_TAKE_WAV SPOKEN_M4A | --demo-only]\n");
    return 2;
  }
  const std::wstring program = WindowsPath(argv[1]);
  const std::wstring demo = WindowsPath(argv[2]);
  // Sizes as the screen has them, whatever its dots per inch.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  PlayTheDemo(program, demo);
  StartWhereLeftOff(program);
  ChooseLessonsByKeys(program, demo);
  PlayALessonAsPacksHaveIt(program, demo);
  ShowATwoColourPage(program);
  if (argc == 7) {
    MakeLinesForARecordingWithoutText(program, WindowsPath(argv[3]));
    WriteALessonDown(program, WindowsPath(argv[3]));
    ShadowALine(program, WindowsPath(argv[3]), WindowsPath(argv[4]));
    FollowTheSentencesOfABilingualLesson(program, WindowsPath(argv[3]), WindowsPath(argv[4]));
    HearAPlainLessonsWords(program, WindowsPath(argv[3]), WindowsPath(argv[5]));
    EditAnM4aLesson(program, WindowsPath(argv[6]));
  }
  ScaleWithTheDisplay(program, demo);
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
