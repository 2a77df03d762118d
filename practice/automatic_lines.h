// A recording's lines made from its sound, the one way the program, its timing editor and the
// command line all make them: numbered lines at the sentences found from its pauses, or a text's
// lines placed on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/lesson_text_draft.h"
#include "practice/sound_envelope.h"
#include "practice/word_alignment.h"

namespace vellumo {

// The non-blank lines of a text (decoded, GB18030), without their blanks: one sentence each.
std::vector<std::string> SentencesOf(std::string_view text);

// Which of `texts` (GB18030) are translations: a line without a Latin word after an English line
// (or after its translation), as bilingual textbooks are written.
std::vector<bool> TranslationLines(const std::vector<std::string>& texts);

// `texts` (GB18030, one sentence each) placed on the recording's sentences, a translation at its
// English line's start; numbered lines ("1",
// "2", ...) at them when there are no texts.
LessonTextDraft AutomaticLines(const SoundEnvelope& envelope,
                               const std::vector<std::string>& texts);

// The English words of each of `texts` (GB18030), for following them through the recording;
// none for a translation.
std::vector<std::vector<std::string>> WordsToFollow(const std::vector<std::string>& texts);

// `texts` (GB18030) at their lines' starts as `found` followed their words (WordsToFollow's),
// a translation at its English line's start; with `wordTags`, "<mm:ss.xx>" before each word found.
LessonTextDraft WordPlacedLines(const std::vector<std::string>& texts, const TextWords& found,
                                bool wordTags);

}  // namespace vellumo
