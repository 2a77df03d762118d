// The board's text size, in pixels: the lesson's lines larger for the back of a classroom, smaller
// to see more of them.
#pragma once

#include "practice/learner_action.h"

namespace vellumo {

inline constexpr int kDefaultTextSize = 14;
inline constexpr int kSmallestTextSize = 10;
inline constexpr int kLargestTextSize = 40;
inline constexpr int kTextSizeStep = 2;

// The gap between lines that follows a text size, from the gap at the default size.
int ScaledLineGap(int defaultGap, int pixels);

// The size after a larger, smaller or default-size action, kept between the smallest and the
// largest.
int NextTextSize(int pixels, LearnerAction action);

}  // namespace vellumo
