// Keeping the board in step with playback: the current line glides to the board's centre in red,
// its neighbours fade toward the edges, and a one-shot line timer lets a change of line come close
// to the line's start rather than on a whole second.
#pragma once

#include <cstdint>

#include "app/shared_state.h"
#include "board/animation_board.h"
#include "platform/controls.h"

namespace vellumo {

// Indexes the lines by the second they start in, unless their times ascend (see
// `SubtitleLinesBySecond`); after the lines change.
void IndexSubtitleTimes(SharedState& state);

// Given the whole seconds of the playback position: the first line in file order that starts in
// that second and is not current decides. One line ahead arms the line timer with its offset into
// the second (or steps at once when that offset is 0); any other line steps at once.
void SyncSubtitles(SharedState& state, AnimationBoard& board, Timer& lineTimer,
                   std::int32_t seconds);

// The line timer's tick: it stops itself and applies the step that is pending now.
void OnLineTimer(SharedState& state, AnimationBoard& board, Timer& lineTimer);

// Moves the current line by `step` lines: every line glides by the same distance until the new
// current line's top is at the board's middle; it turns red and its neighbours fade.
void StepSubtitleBoard(SharedState& state, AnimationBoard& board, std::int32_t step);

// The line shown for line `line`: itself, or for a line the learner hid, the nearest shown one.
std::int32_t ShownLine(const SharedState& state, std::int32_t line);

// The transparency of the lines `distance` lines away from the current one, with `k` whole line
// pitches in half the board.
int FadeAtDistance(int distance, int k);

}  // namespace vellumo
