// The program-wide state, the sum of its slices: each handler takes the slices it reads and
// writes, never the whole. It lives from start-up to the exit clean-up; all handlers run on the
// one GUI thread, so nothing here is locked.
#pragma once

#include "lesson/board_lines.h"
#include "lesson/lesson_pages.h"
#include "lesson/lesson_timeline.h"
#include "lesson/player_session.h"

namespace vellumo {

struct SharedState : PlayerSession, LessonTimeline, BoardLines, LessonPages {};

}  // namespace vellumo
