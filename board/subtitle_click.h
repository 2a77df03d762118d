// Clicking a subtitle line: playback jumps to the start of the line the board last pointed at.
#pragma once

#include "app/shared_state.h"

namespace vellumo {

// Seeks to the start of the line whose board id is `PointedSubtitleId`; nothing when no line has
// it.
void SeekToPointedLine(SharedState& state);

// The line whose board id is `PointedSubtitleId`, or 0 when no line has it.
std::int32_t PointedLine(const SharedState& state);

// Seeks to the start of subtitle line `line` (1-based), as a click on it does; nothing for a line
// the lesson does not have, or before the player is there.
void SeekToLine(SharedState& state, std::int32_t line);

}  // namespace vellumo
