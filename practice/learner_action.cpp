#include "practice/learner_action.h"

#include <algorithm>

namespace vellumo {

std::int32_t LineToSeek(std::int32_t lineCount, std::int32_t currentLine, LearnerAction action) {
  const std::int32_t lines = lineCount;
  const std::int32_t current = currentLine;
  if (lines == 0 || current < 1 || current > lines) return 0;
  switch (action) {
    case LearnerAction::kPreviousLine:
      return std::max(1, current - 1);
    case LearnerAction::kNextLine:
      return std::min(lines, current + 1);
    case LearnerAction::kReplayLine:
      return current;
    default:
      return 0;
  }
}

}  // namespace vellumo
