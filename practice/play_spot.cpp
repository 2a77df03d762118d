#include "practice/play_spot.h"

namespace vellumo {

std::int32_t PlaySpot::LineToStart(LearnerAction action, std::int32_t lineCount,
                                   std::int32_t boardLine) {
  keyLine_ = LineToSeek(lineCount, keyLine_ != 0 ? keyLine_ : boardLine, action);
  return keyLine_;
}

}  // namespace vellumo
