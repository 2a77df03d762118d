// A top-level window of the program on Win32: a frame with a caption around a client area of the
// form's design size, implementing the core's window port. Child controls report their commands,
// notifications and timers back here, each to the handler registered for it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace vellumo::win32 {

class FormWindow : public Window {
 public:
  struct Handlers {
    std::function<void()> moved;
    std::function<void()> resized;
    std::function<bool()> mayClose;
    std::function<void()> destroyed;
  };

  // A window whose outer rectangle is `design` (frame included), not yet shown. Its rectangles,
  // its client size and its children's rectangles are in design pixels.
  FormWindow(const Rect& design, std::string_view caption, DWORD style);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // `command` runs for WM_COMMAND from the child with `id` (its notification code given).
  void OnCommand(int id, std::function<void(int code)> command) {
    commands_[id] = std::move(command);
  }
  // `handler` runs for `message` sent to the window (a trackbar's scrolling, the player's events).
  void OnMessage(UINT message, std::function<void(WPARAM, LPARAM)> handler) {
    messages_[message] = std::move(handler);
  }
  // For a handler's owner that goes before the window: what is still queued finds no one.
  void ForgetMessage(UINT message) { messages_.erase(message); }
  // Reports moves from now on: the ones while the window first appears are not the user's.
  void ReportMoves() { reportMoves_ = true; }
  // The STATIC `label` draws its text only, over whatever lies beneath it.
  void PaintSeeThrough(HWND label);
  // Full screen fills the window's monitor without a frame; leaving it returns to the rectangle
  // and state (maximised or not) the window had before.
  void ToggleFullScreen();
  bool IsFullScreen() const { return frameTakenAway_ != 0; }

  std::string caption() const override;
  void setCaption(std::string_view caption) override;
  Rect outerRect() const override;
  void moveOuterTo(int left, int top) override;
  void placeOuter(const Rect& outer) override;
  Size clientSize() const override;
  void show() override;

  // Registers the window class once.
  static void RegisterClassOnce(HINSTANCE instance, HICON icon);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  Handlers handlers_;
  std::map<int, std::function<void(int)>> commands_;
  std::map<UINT, std::function<void(WPARAM, LPARAM)>> messages_;
  bool reportMoves_ = false;
  void MoveToNewDpi(int dpi, const RECT& suggested);

  std::vector<HWND> seeThrough_;
  int dpiShown_ = 96;            // the dots per inch the children are laid out at
  LONG_PTR frameTakenAway_ = 0;  // the style bits full screen took away, to give back
  WINDOWPLACEMENT beforeFullScreen_{};
};

// The program's child controls' font: 宋体 (SimSun) at 12 design pixels, shown at `dpi`.
HFONT ControlFont(int dpi);

// A child window's rectangle in its parent's client area, in design pixels; placing it there;
// whether it is shown.
Rect ChildRect(HWND child);
void PlaceChild(HWND child, const Rect& design);
bool IsShown(HWND child);

// Registers the class of a child window we draw ourselves, once per class name.
void RegisterChildClass(const wchar_t* name, WNDPROC procedure, LPCWSTR cursor);

}  // namespace vellumo::win32
