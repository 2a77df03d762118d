/*
 * Wraps Win32 child windows and thread timers as the labels, lists and boxes the program works
 * with, taking UTF-8 text in and giving it out. ChildControl makes the window, and the classes
 * built on it read and change it by window messages. Mouse and key events come back through
 * subclass procedures or the form's command handler, which run the stored std::function. The lists
 * keep their own vectors beside the rows Windows shows, in the same order, so that a row index
 * finds the original name or folder.
 */
#include "win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "platform/host_file_system.h"
#include "platform/host_path.h"
#include "platform/text_codec.h"
#include "platform/wide_text.h"
#include "win32/display_scale.h"

namespace vellumo::win32 {
namespace {

// The length is without the closing null, so one more is allowed for it and the count copied cuts
// it off: "Play" gives a buffer of 5, cut back to 4.
std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

LRESULT CALLBACK ReleaseReporter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
  // The control handles the message first, so the callback sees the selection or button state the
  // release has led to.
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message == WM_LBUTTONUP) (*reinterpret_cast<std::function<void()>*>(data))();
  return result;
}

// The lesson list's choices: a key that moves the selection chooses the entry it moves to, and a
// release over an entry chooses it (the one chosen already too: the lesson starts again); a
// release over no entry chooses nothing.
LRESULT CALLBACK LessonChoiceReporter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
  if (message != WM_KEYDOWN && message != WM_LBUTTONUP) {
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  const auto& chosen = *reinterpret_cast<std::function<void()>*>(data);
  // The selection is read before and after the list handles the message: pressing Down on the last
  // entry leaves both equal, so that key chooses nothing.
  const LRESULT before = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  const LRESULT after = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
  const bool keyMoved = message == WM_KEYDOWN && after != before;
  const bool releasedOnEntry =
      message == WM_LBUTTONUP && HIWORD(SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lParam)) == 0;
  if (after != LB_ERR && (keyMoved || releasedOnEntry)) chosen();
  return result;
}

// Timers by id, for the callback that only gets the id.
std::map<UINT_PTR, TickTimer*>& Timers() {
  static std::map<UINT_PTR, TickTimer*> timers;
  return timers;
}

}  // namespace

int NextControlId() {
  static int next = 100;
  return next++;
}

ChildControl::ChildControl(FormWindow& form, const wchar_t* type, DWORD style, const Rect& rect,
                           std::string_view text)
    : id_(NextControlId()) {
  // The window starts with no size and is placed afterwards; the font comes last because its size
  // depends on the DPI of a window that exists. For a child window the menu argument carries the
  // control's id, by which WM_COMMAND names it.
  hwnd_ = CreateWindowExW(0, type, WideFromUtf8(text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                          form.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), nullptr);
  PlaceChild(hwnd_, rect);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(DpiOf(hwnd_))), FALSE);
}

Rect ChildControl::rect() const {
  return ChildRect(hwnd_);
}

void ChildControl::setRect(const Rect& rect) {
  PlaceChild(hwnd_, rect);
}

bool ChildControl::isVisible() const {
  return IsShown(hwnd_);
}

void ChildControl::setVisible(bool visible) {
  ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

std::string ControlUnit::caption() const {
  return Utf8FromWide(WindowText(hwnd_));
}

void ControlUnit::setCaption(std::string_view caption) {
  SetWindowTextW(hwnd_, WideFromUtf8(caption).c_str());
}

TickTimer::TickTimer() = default;

// Stopping takes this object out of Timers(), which holds a plain pointer to it that Fire would
// otherwise still call.
TickTimer::~TickTimer() {
  setInterval(0);
}

void TickTimer::setInterval(int ms) {
  if (ms <= 0) {
    if (id_ != 0) {
      KillTimer(nullptr, id_);
      Timers().erase(id_);
      id_ = 0;
    }
    interval_ = 0;
    return;
  }
  if (id_ != 0 && ms == interval_) return;  // armed already: its countdown runs on
  if (id_ != 0) {
    KillTimer(nullptr, id_);
    Timers().erase(id_);
  }
  interval_ = ms;
  // Without a window the system picks the id itself, so the timer can be entered in the map only
  // after this call. Ticks arrive through this thread's message loop.
  id_ = SetTimer(nullptr, 0, static_cast<UINT>(ms), Fire);
  Timers()[id_] = this;
}

void CALLBACK TickTimer::Fire(HWND, UINT, UINT_PTR id, DWORD) {
  // KillTimer does not withdraw a tick already in the queue, so an id that is no longer in the map
  // is passed over.
  const auto found = Timers().find(id);
  if (found != Timers().end() && found->second->tick_) found->second->tick_();
}

void ReportLeftButtonReleases(HWND control, std::function<void()> released) {
  // Kept for the control's life, which is the program's.
  auto* kept = new std::function<void()>(std::move(released));
  SetWindowSubclass(control, ReleaseReporter, 1, reinterpret_cast<DWORD_PTR>(kept));
}

LessonListBox::LessonListBox(FormWindow& form, const Rect& rect)
    : ChildControl(form, L"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                   rect) {}

void LessonListBox::SetChosen(std::function<void()> chosen) {
  // Kept for the control's life, which is the program's.
  auto* kept = new std::function<void()>(std::move(chosen));
  SetWindowSubclass(hwnd_, LessonChoiceReporter, 1, reinterpret_cast<DWORD_PTR>(kept));
}

void LessonListBox::clear() {
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  names_.clear();
}

// The name goes into names_ and its display form into the list, both at the end as the list is not
// sorted. selectedText can so return the exact bytes even where the shown text differs.
void LessonListBox::addItem(std::string_view text) {
  names_.emplace_back(text);
  SendMessageW(hwnd_, LB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(WideFromUtf8(NameForDisplay(text)).c_str()));
}

std::string LessonListBox::selectedText() const {
  const LRESULT index = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || static_cast<std::size_t>(index) >= names_.size()) return {};
  return names_[static_cast<std::size_t>(index)];
}

// Of equal names the first is selected. Selecting by message runs no chosen callback, since
// LessonChoiceReporter looks only at keys and releases.
bool LessonListBox::selectItem(std::string_view text) {
  const auto found = std::find(names_.begin(), names_.end(), text);
  if (found == names_.end()) return false;
  SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(found - names_.begin()), 0);
  return true;
}

FolderListBox::FolderListBox(FormWindow& form, const Rect& rect)
    : ChildControl(form, L"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                   rect) {
  // The handler holds `this`, so the box must stay at its address for as long as the form can pass
  // commands to it.
  form.OnCommand(id_, [this](int code) {
    if (code == LBN_DBLCLK) Enter(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)));
  });
}

void FolderListBox::SetLeftButtonReleased(std::function<void()> released) {
  ReportLeftButtonReleases(hwnd_, std::move(released));
}

void FolderListBox::setFolder(std::string_view folder) {
  // `folder` may point into rows_, as it does when Enter passes a row's own folder, so it is used
  // up here before rows_ is replaced.
  folder_ = CleanFolder(BytesFromHostPath(ResolveHostPath(folder)));
  rows_ = PathRows(folder_);
  // The last path row is the current folder, so PathRows must give at least one. With three path
  // rows the current one is index 2 and the subfolders start at 3.
  const std::size_t current = rows_.size() - 1;
  for (FolderRow& row : SubfolderRows(folder_, ListSubfolders(HostPathFromBytes(folder_)))) {
    rows_.push_back(std::move(row));
  }
  // Drawing is held back while the rows are replaced, to avoid flicker; turning it on again
  // repaints nothing by itself, hence the InvalidateRect at the end.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  for (const FolderRow& row : rows_) {
    const std::wstring text =
        std::wstring(static_cast<std::size_t>(row.depth) * 2, L' ') + WideFromUtf8(row.text);
    SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(hwnd_, LB_SETCURSEL, current, 0);
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FolderListBox::Enter(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
  setFolder(rows_[static_cast<std::size_t>(index)].folder);
}

DriveComboBox::DriveComboBox(FormWindow& form, const Rect& rect)
    : ChildControl(form, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL,
                   {rect.left, rect.top, rect.width, 200}) {
  wchar_t drives[512]{};
  const DWORD length = GetLogicalDriveStringsW(511, drives);
  // The buffer holds strings such as "C:\" one after another, each with its null, so a step is 4
  // characters. Even 26 drives need only 105, and a failed call gives length 0 and no entries.
  for (const wchar_t* drive = drives; drive < drives + length && *drive != L'\0';
       drive += wcslen(drive) + 1) {
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
  }
  SendMessageW(hwnd_, CB_SETCURSEL, 0, 0);
}

std::string DriveComboBox::drive() const {
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  wchar_t text[16]{};
  SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return Utf8FromWide(std::wstring_view(text).substr(0, 1));
}

// For "D:\Lessons" this looks for the entry starting with "D:\", in either case. A network path
// has no colon in second place and leaves the choice as it was, as does a drive not in the list.
void DriveComboBox::ShowDriveOf(std::string_view folder) {
  if (folder.size() < 2 || folder[1] != ':') return;
  const std::wstring root = {static_cast<wchar_t>(folder[0]), L':', L'\\'};
  SendMessageW(hwnd_, CB_SELECTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(root.c_str()));
}

}  // namespace vellumo::win32
