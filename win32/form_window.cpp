/*
 * Routes the Win32 messages of a top-level window to handlers registered on its object, and
 * converts between the design pixels callers use and the device pixels Windows uses. The window
 * class has to be registered before a window is constructed. Creation passes the object's pointer
 * along; the class procedure stores it in the window's user data and sends later messages through
 * it to the object, where a registered message handler comes before the built-in cases. The scale
 * the children were last laid out at is remembered, because a change of scale has to be undone
 * with the old value before the new one applies.
 */
#include "win32/form_window.h"

#include <algorithm>
#include <vector>

#include "platform/wide_text.h"
#include "win32/display_scale.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoForm";

}  // namespace

void FormWindow::RegisterClassOnce(HINSTANCE instance, HICON icon) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hIcon = icon;
  type.hIconSm = icon;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Windows takes a system colour here as its index plus one, which keeps zero free to mean no
  // brush.
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);
  registered = true;
}

// Fonts are kept by pixel height and shared between controls, so a caller must not delete the one
// it gets. At 144 dpi the height is 12 * 144 / 96 = 18.
HFONT ControlFont(int dpi) {
  constexpr int kControlFontPixels = 12;
  const int pixels = ToDevice(kControlFontPixels, dpi);
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[pixels];
  if (font == nullptr) {
    // A negative height asks for the height of the characters; a positive one would include the
    // cell's internal leading.
    font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
  }
  return font;
}

Rect ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The rectangle is mapped as two corner points, from screen coordinates to the parent's client
  // area.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return ToDesign(Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}, DpiOf(child));
}

void PlaceChild(HWND child, const Rect& design) {
  const Rect r = ToDevice(design, DpiOf(child));
  MoveWindow(child, r.left, r.top, r.width, r.height, TRUE);
}

// Reads the child's own style bit; IsWindowVisible would also answer false while the parent is
// hidden.
bool IsShown(HWND child) {
  return (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
}

void RegisterChildClass(const wchar_t* name, WNDPROC procedure, LPCWSTR cursor) {
  static std::vector<std::wstring> registered;
  // Names are compared by content. A second call with a known name changes nothing, even if it
  // brings another procedure or cursor.
  if (std::find(registered.begin(), registered.end(), name) != registered.end()) return;
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hCursor = LoadCursor(nullptr, cursor);
  type.lpszClassName = name;
  RegisterClassExW(&type);
  registered.emplace_back(name);
}

FormWindow::FormWindow(const Rect& design, std::string_view caption, DWORD style) {
  hwnd_ = CreateWindowExW(0, kClassName, WideFromUtf8(caption).c_str(), style, design.left,
                          design.top, design.width, design.height, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  // The scale can be asked for only once the window exists, so it is created with the design
  // numbers and then resized: 400 wide becomes 600 at 144 dpi.
  dpiShown_ = DpiOf(hwnd_);
  if (dpiShown_ != kDesignDpi) {
    const Rect r = ToDevice(design, dpiShown_);
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

FormWindow::~FormWindow() {
  if (hwnd_ != nullptr) {
    // Detached first, so that the messages sent during destruction go to the default procedure and
    // not to an object being torn down.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // Known before CreateWindowEx returns: the messages of creation are handled here too.
    static_cast<FormWindow*>(create->lpCreateParams)->hwnd_ = hwnd;
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is attached
  // yet.
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // A registered handler replaces the case below for its message: one for WM_SIZE would keep the
  // resized handler from running.
  if (const auto found = messages_.find(message); found != messages_.end()) {
    found->second(wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_COMMAND: {
      // The low word is the child's id and the high word its notification code: 0x00010005 is code
      // 1 from child 5.
      const auto found = commands_.find(LOWORD(wParam));
      if (found != commands_.end()) found->second(HIWORD(wParam));
      return 0;
    }
    case WM_MOVE:
      // A minimised window is parked far off screen: no place of the learner's.
      if (reportMoves_ && handlers_.moved && IsIconic(hwnd_) == FALSE) handlers_.moved();
      return 0;
    case WM_SIZE:
      if (handlers_.resized) handlers_.resized();
      return 0;
    case WM_CLOSE:
      // Without a mayClose handler closing is allowed. The message does not reach the default
      // procedure, which would destroy the window.
      if (!handlers_.mayClose || handlers_.mayClose()) {
        // The program's own end: its handler ends the process.
        if (handlers_.destroyed) handlers_.destroyed();
      }
      return 0;
    case WM_DPICHANGED:
      MoveToNewDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      if (std::find(seeThrough_.begin(), seeThrough_.end(), reinterpret_cast<HWND>(lParam)) !=
          seeThrough_.end()) {
        // The hollow brush leaves the pixels beneath the label as they are.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

std::string FormWindow::caption() const {
  // Room for the terminating null, which the resize then drops: a caption of 6 characters needs a
  // buffer of 7.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void FormWindow::setCaption(std::string_view caption) {
  SetWindowTextW(hwnd_, WideFromUtf8(caption).c_str());
}

Rect FormWindow::outerRect() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  return ToDesign(Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}, DpiOf(hwnd_));
}

void FormWindow::moveOuterTo(int left, int top) {
  // A maximised or full-screen window fills its screen until the learner restores it.
  if (IsZoomed(hwnd_) != FALSE || IsFullScreen()) return;
  const int dpi = DpiOf(hwnd_);
  SetWindowPos(hwnd_, nullptr, ToDevice(left, dpi), ToDevice(top, dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::placeOuter(const Rect& outer) {
  if (outer.width <= 0 || outer.height <= 0 || IsZoomed(hwnd_) != FALSE || IsFullScreen()) return;
  const int dpi = DpiOf(hwnd_);
  const RECT wanted{ToDevice(outer.left, dpi), ToDevice(outer.top, dpi),
                    ToDevice(outer.left + outer.width, dpi),
                    ToDevice(outer.top + outer.height, dpi)};
  // A place that touches no monitor is ignored, so the window stays where it is.
  if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) == nullptr) return;
  SetWindowPos(hwnd_, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
               wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::MoveToNewDpi(int dpi, const RECT& suggested) {
  // Every child keeps its design rectangle and font size: each is shown again at the new scale.
  const int old = dpiShown_;
  dpiShown_ = dpi;
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    // The old scale must be used here: 150 device pixels at 144 dpi are 100 in the design, and 200
    // at 192 dpi.
    const Rect design = ToDesign(Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}, old);
    const Rect shown = ToDevice(design, dpi);
    MoveWindow(child, shown.left, shown.top, shown.width, shown.height, TRUE);
    // A child that reports no font is not given one.
    if (SendMessageW(child, WM_GETFONT, 0, 0) != 0) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(dpi)), TRUE);
    }
  }
  // Comes after the children, so that a resized handler called from here finds them at the new
  // scale. The suggested rectangle is already in device pixels.
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::PaintSeeThrough(HWND label) {
  // Drawn after its siblings, so that their pixels are there to be seen through.
  SetWindowLongPtrW(label, GWL_EXSTYLE, GetWindowLongPtrW(label, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
  seeThrough_.push_back(label);
}

void FormWindow::ToggleFullScreen() {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  if (IsFullScreen()) {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, style | frameTakenAway_);
    // Cleared before the window is placed, because the moves and sizes that follow call handlers
    // at once, and these may ask IsFullScreen.
    frameTakenAway_ = 0;
    // The earlier place as a normal window first, then maximised if it was: asked to come back
    // maximised in one step, wine 8 puts the window at the maximised corner in its normal size.
    WINDOWPLACEMENT back = beforeFullScreen_;
    const bool maximised = back.showCmd == SW_SHOWMAXIMIZED;
    back.showCmd = SW_SHOWNORMAL;
    SetWindowPlacement(hwnd_, &back);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    if (maximised) ShowWindow(hwnd_, SW_MAXIMIZE);
    return;
  }
  beforeFullScreen_.length = sizeof beforeFullScreen_;
  GetWindowPlacement(hwnd_, &beforeFullScreen_);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
  // These bits also serve as the full-screen flag, so the style must have at least one of them.
  frameTakenAway_ = style & (WS_CAPTION | WS_THICKFRAME);
  // Not maximised while full screen, or the window is kept to the work area; the placement kept
  // maximises it again on the way back.
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style & ~(frameTakenAway_ | WS_MAXIMIZE));
  const RECT& screen = monitor.rcMonitor;
  // The new style's frame takes effect only with SWP_FRAMECHANGED. The monitor's whole rectangle
  // is used, taskbar included.
  SetWindowPos(hwnd_, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

Size FormWindow::clientSize() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  const int dpi = DpiOf(hwnd_);
  return {ToDesign(r.right - r.left, dpi), ToDesign(r.bottom - r.top, dpi)};
}

void FormWindow::show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  // Paints now instead of when the message queue runs empty.
  UpdateWindow(hwnd_);
}

}  // namespace vellumo::win32
