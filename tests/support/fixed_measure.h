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
    return known != widths.end() ? known->second : static_cast<int>(caption.size()) * 7;
  }
  int CaptionHeight(std::string_view) override { return height; }

  std::map<std::string, int> widths;  // captions with a width of their own
  int height = 16;
};

}  // namespace vellumo
