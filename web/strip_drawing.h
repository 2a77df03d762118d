// A strip under the board drawn as a few kinds of steps, handed to the page as JSON and drawn on
// its canvas in order: filled rectangles, columns one pixel wide, broken lines and texts. The
// strips' looks are worked out here, once; the page only follows the steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lesson/animation_board.h"
#include "platform/controls.h"

namespace vellumo::web {

class StripDrawing {
 public:
  void Fill(const Rect& rect, Colour colour);
  // One column a pixel from `left` on: each from its top to its bottom, both drawn.
  struct Column {
    int top = 0;
    int bottom = 0;
  };
  void Columns(int left, const std::vector<Column>& columns, Colour colour);
  // A line through `points` (x, y, x, y, …), `width` pixels wide.
  void Line(const std::vector<int>& points, Colour colour, int width = 1);
  // `text` in `pixels`-high letters from `left`, its middle at `middle`.
  void Text(int left, int middle, std::string_view text, Colour colour, int pixels);

  std::string Json() const { return "[" + steps_ + "]"; }

 private:
  void Step(const std::string& step);
  std::string steps_;
};

}  // namespace vellumo::web
