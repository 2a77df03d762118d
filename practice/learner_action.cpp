#include "practice/learner_action.h"

#include <algorithm>

namespace vellumo {

std::int32_t LineToSeek(std::int32_t lineCount, std::int32_t currentLine, LearnerAction action) {
  if (lineCount == 0 || currentLine < 1 || currentLine > lineCount) return 0;
  switch (action) {
    case LearnerAction::kPreviousLine:
      return std::max(1, currentLine - 1);
    case LearnerAction::kNextLine:
      return std::min(lineCount, currentLine + 1);
    case LearnerAction::kReplayLine:
      return currentLine;
    default:
      return 0;
  }
}

}  // namespace vellumo
