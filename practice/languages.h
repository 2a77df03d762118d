// Which languages the board shows. Lessons alternate an English line and its Chinese translation;
// a learner hides the translation to listen first, or the English to test themselves.
#pragma once

#include <string_view>

#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"

namespace vellumo {

enum class Languages { kBoth, kEnglishOnly, kChineseOnly };

Languages NextLanguages(Languages languages);

// A line is Chinese when most of its visible characters are CJK characters or CJK punctuation.
bool IsChineseText(std::string_view utf8);

// Marks the lines `languages` hides in the timeline's `SubtitleHidden`, reading the captions of
// `lines`; header lines always show.
void ChooseLanguages(LessonTimeline& timeline, const BoardLines& lines, Languages languages);

}  // namespace vellumo
