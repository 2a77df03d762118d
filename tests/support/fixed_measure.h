// Captions measured as a fixed width per byte and a fixed height, so placements are easy to check.
#pragma once

#include <map>
#include <string>

#include "board/board_model.h"

namespace vellumo {

class FixedMeasure : public CaptionMeasure {
 public:
  int CaptionWidth(std::string_view caption) override {
    const auto known = widths.find(std::string(caption));
    return (known != widths.end() ? known->second : static_cast<int>(caption.size()) * 7) * pixels /
           14;
  }
  int CaptionHeight(std::string_view) override { return height * pixels / 14; }
  void SetPixelSize(int size) override { pixels = size; }

  std::map<std::string, int> widths;  // captions with a width of their own, at 14 pixels
  int height = 16;                    // at 14 pixels
  int pixels = 14;
};

}  // namespace vellumo
