// Clicking a subtitle line: playback jumps to the start of the line the board last pointed at.
#pragma once

#include <cstdint>

#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "lesson/player_session.h"

namespace vellumo {

// The line whose board id is `PointedSubtitleId`, or 0 when no line has it.
std::int32_t PointedLine(const BoardLines& lines);

// Seeks to the start of subtitle line `line` (1-based), as a click on it does; nothing for a line
// the lesson does not have, or before the player is there.
void SeekToLine(const LessonTimeline& timeline, PlayerSession& session, std::int32_t line);

}  // namespace vellumo
