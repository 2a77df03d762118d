// Playback speeds a learner steps through: slower to follow, faster to review.
#pragma once

#include <array>

#include "practice/learner_action.h"

namespace vellumo {

inline constexpr std::array kSpeeds{0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 2.0};
inline constexpr double kNormalSpeed = 1.0;

// The speed after a slower, faster or normal-speed action; the slowest and fastest stay where
// they are, and a speed that is not one of the steps counts as normal.
double NextSpeed(double speed, LearnerAction action);

}  // namespace vellumo
