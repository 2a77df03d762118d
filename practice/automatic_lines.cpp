/*
 * Makes a draft of timed lines from a recording's sound envelope. Without texts, the starts of the
 * sentences found in the sound are used; with texts, the spoken lines alone are placed and
 * translations share their starts.
 */
#include "practice/automatic_lines.h"

#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_file.h"
#include "platform/text_codec.h"
#include "practice/spoken_sentences.h"
#include "practice/text_placement.h"
#include "practice/word_check.h"

namespace vellumo {

std::vector<std::string> SentencesOf(std::string_view text) {
  std::vector<std::string> sentences;
  for (const std::string_view line : SplitLessonLines(text)) {
    const std::string_view sentence = TrimBlanks(line);
    if (!sentence.empty()) sentences.emplace_back(sentence);
  }
  return sentences;
}

std::vector<bool> TranslationLines(const std::vector<std::string>& texts) {
  std::vector<bool> translations(texts.size(), false);
  bool afterSpoken = false;  // an English line came before, and only translations since
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool latin = HasLatinWord(Gb18030ToUtf8(texts[i]));
    // English, Chinese, Chinese gives false, true, true. A Chinese line with no English before it
    // is false, and so is placed as a spoken line.
    translations[i] = !latin && afterSpoken;
    afterSpoken = latin || translations[i];
  }
  return translations;
}

LessonTextDraft AutomaticLines(const SoundEnvelope& envelope,
                               const std::vector<std::string>& texts) {
  std::vector<std::int32_t> starts;
  if (texts.empty()) {
    for (const SpokenSentence& sentence : FindSpokenSentences(envelope)) {
      starts.push_back(sentence.startMs);
    }
    return LessonTextDraft::FromLines(starts, {}, true);
  }
  // The spoken lines are placed on the recording; a translation starts with its line.
  const std::vector<bool> translations = TranslationLines(texts);
  // Lengths are in GB18030 bytes and leave translations out, so that they take up no time of their
  // own on the recording.
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!translations[i]) lengths.push_back(texts[i].size());
  }
  const std::vector<std::int32_t> placed = PlaceTextOnRecording(envelope, lengths);
  std::size_t next = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first text is never a translation, so a translation has an earlier line's start to
    // repeat. Only spoken lines move next on, which keeps it in step with lengths.
    starts.push_back(translations[i] || next == placed.size() ? starts.back() : placed[next++]);
  }
  return LessonTextDraft::FromLines(starts, texts, false);
}

}  // namespace vellumo
