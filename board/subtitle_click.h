// Clicking a subtitle line: playback jumps to the start of the line the board last pointed at.
#pragma once

#include "app/shared_state.h"

namespace vellumo {

// Seeks to the start of the line whose board id is `PointedSubtitleId`; nothing when no line has
// it.
void SeekToPointedLine(SharedState& state);

}  // namespace vellumo
