#include "practice/play_spot.h"

namespace vellumo {

std::int32_t PlaySpot::SentenceNow(const LessonTimeline& timeline, double positionMs) const {
  // A player put at a sentence's start may read a few hundredths before it: that is the sentence.
  return keyLine_ != 0 ? timeline.SentenceOf(keyLine_)
                       : timeline.SentenceAt(positionMs + kStartSlackMs);
}

std::int32_t PlaySpot::LineToStart(LearnerAction action, const LessonTimeline& timeline,
                                   double positionMs) {
  keyLine_ = timeline.SentenceLine(
      SentenceToSeek(timeline.SentenceCount(), SentenceNow(timeline, positionMs), action));
  return keyLine_;
}

}  // namespace vellumo
