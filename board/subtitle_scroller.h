// Keeping the board in step with playback: the current line glides to the board's centre in red,
// its neighbours fade toward the edges, and a one-shot line timer lets a change of line come close
// to the line's start rather than on a whole second.
#pragma once

#include <cstdint>

#include "lesson/animation_board.h"
#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "platform/controls.h"

namespace vellumo {

// Given the whole seconds of the playback position: the first line in file order that starts in
// that second and is not current decides. One line ahead arms the line timer with its offset into
// the second (or steps at once when that offset is 0); any other line steps at once.
void SyncSubtitles(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                   Timer& lineTimer, std::int32_t seconds);

// The line timer's tick: it stops itself and applies the step that is pending now.
void OnLineTimer(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                 Timer& lineTimer);

// Marks the word of the current line being spoken at `positionMs`, for a word-timed line; for any
// other, no word.
void ShowSpokenWord(const LessonTimeline& timeline, const BoardLines& lines, AnimationBoard& board,
                    double positionMs);

// Moves the current line by `step` lines: every line glides by the same distance until the new
// current line's top is at the board's middle; it turns red and its neighbours fade.
void StepSubtitleBoard(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                       std::int32_t step);

// The transparency of the lines `distance` lines away from the current one, with `k` whole line
// pitches in half the board.
int FadeAtDistance(int distance, int k);

}  // namespace vellumo
