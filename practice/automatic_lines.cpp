#include "practice/automatic_lines.h"

#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_file.h"
#include "practice/spoken_sentences.h"
#include "practice/text_placement.h"

namespace vellumo {

std::vector<std::string> SentencesOf(std::string_view text) {
  std::vector<std::string> sentences;
  for (const std::string_view line : SplitLessonLines(text)) {
    const std::string_view sentence = TrimBlanks(line);
    if (!sentence.empty()) sentences.emplace_back(sentence);
  }
  return sentences;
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
  std::vector<std::size_t> lengths;
  for (const std::string& text : texts) lengths.push_back(text.size());
  starts = PlaceTextOnRecording(envelope, lengths);
  return LessonTextDraft::FromLines(starts, texts, false);
}

}  // namespace vellumo
