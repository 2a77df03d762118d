/*
 * Moves the playback speed one place along kSpeeds, staying put at either end.
 */
#include "practice/speed.h"

#include <algorithm>

namespace vellumo {

double NextSpeed(double speed, LearnerAction action) {
  const auto* at = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
  // A speed that is not in the table is treated as the normal one.
  if (at == kSpeeds.end()) at = std::find(kSpeeds.begin(), kSpeeds.end(), kNormalSpeed);
  switch (action) {
    case LearnerAction::kSlower:
      return at == kSpeeds.begin() ? *at : *(at - 1);
    case LearnerAction::kFaster:
      return at + 1 == kSpeeds.end() ? *at : *(at + 1);
    case LearnerAction::kNormalSpeed:
      return kNormalSpeed;
    default:
      return *at;
  }
}

}  // namespace vellumo
