// What a learner can do from the keyboard, whichever window is in front: the buttons' actions and
// moving between subtitle lines. Each is what a click would do; a front end maps its keys to them.
#pragma once

#include <cstdint>

#include "app/shared_state.h"

namespace vellumo {

enum class LearnerAction {
  kPlayPause,     // Space: 播/暂停
  kPreviousLine,  // ←: to the start of the line before the current one
  kNextLine,      // →: to the start of the line after it
  kReplayLine,    // R: the current line again from its start
  kPreviousPage,  // Page Up: 上一页
  kNextPage,      // Page Down: 下一页
  kSentenceMode,  // S: sentence mode on / off
};

// The subtitle line a line action seeks to, or 0 for none: the lines before and after stop at the
// lesson's ends, and no line is current before a lesson is open.
std::int32_t LineToSeek(const SharedState& state, LearnerAction action);

}  // namespace vellumo
