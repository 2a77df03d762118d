#include "practice/play_spot.h"

namespace vellumo {

std::int32_t PlaySpot::SentenceNow(const LessonTimeline& timeline, double positionMs) const {
  return keyLine_ != 0 ? timeline.SentenceOf(keyLine_) : timeline.SentenceAt(positionMs);
}

std::int32_t PlaySpot::LineToStart(LearnerAction action, const LessonTimeline& timeline,
                                   double positionMs) {
  keyLine_ = timeline.SentenceLine(
      SentenceToSeek(timeline.SentenceCount(), SentenceNow(timeline, positionMs), action));
  return keyLine_;
}

}  // namespace vellumo
