// The subtitle board on a <canvas>: the board model painted at the next frame after it changed,
// its glides ticked every 10 ms while something glides, a press on a line turned into the
// board's events.
#pragma once

#include "board/board_model.h"

namespace vellumo::web {

// Captions measured in the canvas's font.
class CanvasMeasure : public CaptionMeasure {
 public:
  CanvasMeasure();
  int CaptionWidth(std::string_view caption) override;
  int CaptionHeight(std::string_view caption) override;
  void SetPixelSize(int pixels) override;
};

class CanvasBoard {
 public:
  CanvasBoard();
  BoardModel& Model() { return model_; }
  void SetEvents(AnimationBoardEvents* events) { events_ = events; }

  void Paint();
  void Tick();
  // A press at (x, y) in board pixels.
  void Press(int x, int y);

 private:
  CanvasMeasure measure_;
  BoardModel model_{measure_};
  AnimationBoardEvents* events_ = nullptr;
  bool ticking_ = false;
};

}  // namespace vellumo::web
