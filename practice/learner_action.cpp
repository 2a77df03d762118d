/*
 * Turns a line action into the number of the sentence to play from.
 */
#include "practice/learner_action.h"

#include <algorithm>

namespace vellumo {

std::int32_t SentenceToSeek(std::int32_t sentenceCount, std::int32_t current,
                            LearnerAction action) {
  if (sentenceCount == 0 || current < 0 || current > sentenceCount) return 0;
  // Comes before the switch, where replaying sentence 0 would return 0, which means none.
  if (current == 0) return 1;
  switch (action) {
    case LearnerAction::kPreviousLine:
      return std::max(1, current - 1);
    case LearnerAction::kNextLine:
      return std::min(sentenceCount, current + 1);
    case LearnerAction::kReplayLine:
      return current;
    default:
      return 0;
  }
}

}  // namespace vellumo
