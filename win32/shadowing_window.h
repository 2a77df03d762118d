// Shadowing's strip on Win32: a child window that paints the program's picture with GDI into a
// buffer.
#pragma once

#include <windows.h>

#include "lesson/shadowing_view.h"
#include "win32/controls.h"

namespace vellumo::win32 {

class ShadowingWindow : public ChildControl, public ShadowingView {
 public:
  explicit ShadowingWindow(FormWindow& form);
  ~ShadowingWindow() override;
  Rect rect() const override { return ChildControl::rect(); }
  void setRect(const Rect& r) override { ChildControl::setRect(r); }
  bool isVisible() const override { return ChildControl::isVisible(); }
  void setVisible(bool visible) override { ChildControl::setVisible(visible); }
  void showShadowing(const ShadowPicture& picture) override;
  const ShadowPicture& Picture() const { return picture_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  ShadowPicture picture_;
};

}  // namespace vellumo::win32
