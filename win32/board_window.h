// The subtitle board on Win32: a child window that paints the board model with GDI into a buffer
// (宋体 at the model's text size), drives its glides with a 10 ms timer while something glides,
// turns a press on a line into the board's events, and opens the learner's menu on a right click.
#pragma once

#include <windows.h>

#include <functional>

#include "board/board_model.h"
#include "win32/form_window.h"

namespace vellumo::win32 {

// Captions measured with GDI in the board's font.
class GdiMeasure : public CaptionMeasure {
 public:
  GdiMeasure();
  ~GdiMeasure() override;
  int CaptionWidth(std::string_view caption) override;
  int CaptionHeight(std::string_view caption) override;
  void SetPixelSize(int pixels) override;
  HFONT Font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_ = nullptr;
  int height_ = 0;
};

class BoardWindow {
 public:
  explicit BoardWindow(FormWindow& form);
  ~BoardWindow();
  BoardModel& Model() { return model_; }
  HWND Handle() const { return hwnd_; }
  void SetEvents(AnimationBoardEvents* events) { events_ = events; }
  // Runs on a right click, with the point in screen pixels.
  void SetMenu(std::function<void(POINT)> menu) { menu_ = std::move(menu); }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void PaintMarks(HDC dc);

  GdiMeasure measure_;
  BoardModel model_{measure_};
  HWND hwnd_ = nullptr;
  AnimationBoardEvents* events_ = nullptr;
  std::function<void(POINT)> menu_;
  bool ticking_ = false;
};

}  // namespace vellumo::win32
