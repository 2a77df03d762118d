// The play clock: ten times a second it reads the player's position, moves the subtitle highlight,
// shows the elapsed time in the play window's caption and turns pages at their marked times.
#pragma once

#include <cstdint>
#include <string>

#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"
#include "lesson/shared_state.h"
#include "lessontext/page_turn.h"  // ClockText: the clock shows the form page turns are marked in
#include "platform/file_system.h"

namespace vellumo {

inline constexpr const char* kTitle = "Vellumo ";

// One tick of the play clock at `positionSeconds`, the player's position read once for the tick
// (a reading asks the sound server). `followLines` false leaves the board as it is (a line held in
// sentence mode); the caption and the pages go on. True when the position jumped since the last
// tick (back, or on by more than a second: a seek, not playing): the marked pages it passed were
// not turned then.
bool PlayClockTick(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                   FileSystem& files, double positionSeconds, bool followLines);

}  // namespace vellumo
