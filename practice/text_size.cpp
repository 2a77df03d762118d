/*
 * Pure arithmetic on pixel sizes, with no state kept between calls.
 */
#include "practice/text_size.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

int ScaledLineGap(int defaultGap, int pixels) {
  // Multiplied as double so the quotient rounds, not truncates: gap 6 at 20 pixels is 8.57, giving
  // 9.
  return static_cast<int>(std::lround(static_cast<double>(defaultGap) * pixels / kDefaultTextSize));
}

int NextTextSize(int pixels, LearnerAction action) {
  switch (action) {
    case LearnerAction::kLargerText:
      pixels += kTextSizeStep;
      break;
    case LearnerAction::kSmallerText:
      pixels -= kTextSizeStep;
      break;
    case LearnerAction::kDefaultText:
      return kDefaultTextSize;
    default:
      break;
  }
  // Unrelated actions are clamped too: 50 comes back as 40.
  return std::clamp(pixels, kSmallestTextSize, kLargestTextSize);
}

}  // namespace vellumo
