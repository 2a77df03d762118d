/*
 * Turns a lesson's text and the sound of its recording into timed draft lines. Text is first cut
 * into trimmed sentences, and lines judged to be translations are set apart, because only the
 * others are matched to sound. Timing then comes either from the sound envelope alone or from
 * words already followed through the recording. In both cases the results are joined to the texts
 * by index, so the same list, in the same order, has to be used throughout.
 */
#include "practice/automatic_lines.h"

#include <algorithm>
#include <cstdio>

#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_file.h"
#include "platform/text_codec.h"
#include "practice/caption_words.h"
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
    translations[i] = !latin && afterSpoken;
    // Once a line with a Latin word is seen this stays true, so Chinese, English, Chinese, Chinese
    // gives false, false, true, true.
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
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Lengths are GB18030 bytes, and translations are left out so that they take up none of the
    // recording.
    if (!translations[i]) lengths.push_back(texts[i].size());
  }
  const std::vector<std::int32_t> placed = PlaceTextOnRecording(envelope, lengths);
  std::size_t next = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // With an English line, its translation and another English line, placed {0, 4000} becomes
    // starts {0, 0, 4000}. The first line is never a translation, so a translation has an earlier
    // start to repeat.
    starts.push_back(translations[i] || next == placed.size() ? starts.back() : placed[next++]);
  }
  return LessonTextDraft::FromLines(starts, texts, false);
}

std::vector<std::vector<std::string>> WordsToFollow(const std::vector<std::string>& texts) {
  const std::vector<bool> translations = TranslationLines(texts);
  std::vector<std::vector<std::string>> words;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // A translation still gets an empty entry, which keeps the indexes in step with `texts`.
    words.push_back(translations[i] ? std::vector<std::string>()
                                    : SpokenWordsOf(EnglishWordsOf(Gb18030ToUtf8(texts[i]))));
  }
  return words;
}

namespace {

// "<mm:ss.xx>" for `ms`.
std::string WordTag(std::int32_t ms) {
  // Rounds to the nearest hundredth, with negative times as 0: 61235 ms gives 6124, written
  // <01:01.24>.
  const std::int32_t hundredths = (std::max(0, ms) + 5) / 10;
  char tag[24];
  std::snprintf(tag, sizeof tag, "<%02d:%02d.%02d>", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return tag;
}

// `text` (GB18030) with a tag before each of its words that `heard` found.
std::string WithWordTags(const std::string& text, std::span<const HeardWord> heard) {
  // Word offsets count UTF-8 bytes, so tags go in before converting back.
  const std::string caption = Gb18030ToUtf8(text);
  const std::vector<CaptionWord> words = EnglishWordsOf(caption);
  std::string tagged;
  std::size_t copied = 0;
  for (const WordStart& start : CaptionWordStarts(words, heard, caption.size())) {
    // The closing starts after the last word are for lighting, not for the file.
    if (start.at >= caption.size() ||
        std::none_of(words.begin(), words.end(),
                     [&](const CaptionWord& w) { return w.at == start.at; })) {
      continue;
    }
    // Copies the text since the last tag; this relies on starts coming in rising order of `at`.
    tagged.append(caption, copied, start.at - copied);
    tagged += WordTag(start.ms);
    copied = start.at;
  }
  tagged.append(caption, copied);
  return Utf8ToGb18030(tagged);
}

}  // namespace

LessonTextDraft WordPlacedLines(const std::vector<std::string>& texts, const TextWords& found,
                                bool wordTags) {
  std::vector<std::int32_t> starts;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // No words means a translation or a line where none were found; its text is kept untagged.
    const bool spoken = !found.Words()[i].empty();
    starts.push_back(found.LineStarts()[i]);
    lines.push_back(wordTags && spoken ? WithWordTags(texts[i], found.Words()[i]) : texts[i]);
  }
  return LessonTextDraft::FromLines(starts, lines, false);
}

}  // namespace vellumo
