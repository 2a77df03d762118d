// The timing editor's waveform strip on Win32: a child window that paints the program's picture
// with GDI into a buffer and reports presses, drags (the mouse captured) and releases.
#pragma once

#include <windows.h>

#include <functional>

#include "lesson/waveform_view.h"
#include "win32/controls.h"

namespace vellumo::win32 {

class WaveformWindow : public ChildControl, public WaveformView {
 public:
  explicit WaveformWindow(FormWindow& form);
  ~WaveformWindow() override;
  Rect rect() const override { return ChildControl::rect(); }
  void setRect(const Rect& r) override { ChildControl::setRect(r); }
  bool isVisible() const override { return ChildControl::isVisible(); }
  void setVisible(bool visible) override { ChildControl::setVisible(visible); }
  void showWaveform(const WaveformPicture& picture) override;
  const WaveformPicture& Picture() const { return picture_; }

  // Each with the column in the program's pixels.
  std::function<void(int)> onPressed;
  std::function<void(int)> onDragged;
  std::function<void(int)> onReleased;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  int ColumnOf(LPARAM lParam) const;

  WaveformPicture picture_;
};

}  // namespace vellumo::win32
