// Putting a lesson's subtitle lines on the board: one caption object per line, stacked from the
// board's middle downwards in file order, then line 3 made current; and placing them again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lesson/animation_board.h"
#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "lessontext/subtitle_cues.h"

namespace vellumo {

// Replaces the board's lines with those of a lesson text, read and decoded (nullopt: the file
// could not be read, and the board stays empty).
void LoadSubtitles(LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                   const std::optional<std::string>& lessonText,
                   LessonTextForm form = LessonTextForm::kTimeTags);

// Measures and places the lines again where they stand, the current one (or the line shown for it)
// at the board's middle: after the text size or the lines hidden changed.
void PlaceSubtitlesAgain(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board);

}  // namespace vellumo
