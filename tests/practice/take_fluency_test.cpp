#include "practice/take_fluency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lesson/sound_decoder.h"

namespace vellumo {
namespace {

using Pause = TakeFluency::Pause;

struct Span {
  std::int32_t from = -1;
  std::int32_t to = -1;
};

struct Said {
  Span take;
  Span speaker;
};

struct FluencyCase {
  const char* name;
  std::vector<Said> words;
  // Voice in the take besides its words' own (a word said again, a breath).
  std::vector<Span> otherVoice;
  int wordsPerMinute;
  int speakerWordsPerMinute;
  std::vector<Pause> pauses;
};

// A hum where each word and each other stretch of voice lies, silence elsewhere, 1 s after the
// last.
std::vector<float> TakeSound(const FluencyCase& c) {
  std::vector<Span> voiced = c.otherVoice;
  std::int32_t end = 0;
  for (const Said& word : c.words) {
    if (word.take.from >= 0) voiced.push_back(word.take);
  }
  for (const Span& span : voiced) end = std::max(end, span.to);
  std::vector<float> samples(static_cast<std::size_t>(end + 1000) * kDecodedSoundRate / 1000, 0.0F);
  for (const Span& span : voiced) {
    for (std::size_t i = static_cast<std::size_t>(span.from) * kDecodedSoundRate / 1000;
         i < static_cast<std::size_t>(span.to) * kDecodedSoundRate / 1000; ++i) {
      samples[i] =
          0.3F * static_cast<float>(std::sin(2 * std::numbers::pi * 180.0 * i / kDecodedSoundRate));
    }
  }
  return samples;
}

TakeWords Rated(const std::vector<Said>& words) {
  TakeWords rated;
  for (const Said& word : words) {
    RatedWord rating;
    rating.kind = word.take.from >= 0 ? RatedWord::Kind::kSaid : RatedWord::Kind::kMissing;
    if (word.take.from >= 0) rating.take = {word.take.from, word.take.to, 0.9};
    if (word.speaker.from >= 0) rating.speaker = {word.speaker.from, word.speaker.to, 0.9};
    rated.words.push_back(rating);
  }
  return rated;
}

class TakeFluencyOf : public testing::TestWithParam<FluencyCase> {};

TEST_P(TakeFluencyOf, GivesThePaceAndThePauses) {
  const FluencyCase& c = GetParam();
  const TakeFluency fluency = FluencyOf(Rated(c.words), TakeSound(c));
  EXPECT_EQ(fluency.wordsPerMinute, c.wordsPerMinute);
  EXPECT_EQ(fluency.speakerWordsPerMinute, c.speakerWordsPerMinute);
  EXPECT_EQ(fluency.pauses, c.pauses);
}

// Four words: the speaker's in 1.6 s, with a 200 ms breath after the second.
const Span kSpeaker[] = {{0, 300}, {300, 700}, {900, 1300}, {1300, 1600}};

INSTANTIATE_TEST_SUITE_P(
    TakeFluency, TakeFluencyOf,
    testing::Values(
        FluencyCase{"SlowerThanTheSpeaker",
                    {{{500, 900}, kSpeaker[0]},
                     {{900, 1400}, kSpeaker[1]},
                     {{1600, 2100}, kSpeaker[2]},
                     {{2100, 2500}, kSpeaker[3]}},
                    {},
                    120,
                    150,
                    {}},
        // 600 ms where the speaker takes none; where the speaker breathes, only what is longer.
        FluencyCase{"StoppedInsideTheLine",
                    {{{500, 800}, kSpeaker[0]},
                     {{1400, 1800}, kSpeaker[1]},
                     {{2300, 2700}, kSpeaker[2]},
                     {{2700, 3000}, kSpeaker[3]}},
                    {},
                    96,
                    150,
                    {Pause{0, 600}, Pause{1, 500}}},
        FluencyCase{"AStopAsLongAsTheSpeakersIsNone",
                    {{{500, 800}, kSpeaker[0]},
                     {{800, 1200}, kSpeaker[1]},
                     {{1600, 2000}, kSpeaker[2]},
                     {{2000, 2300}, kSpeaker[3]}},
                    {},
                    133,
                    150,
                    {}},
        // The aligner leaves out what is not in the line: a time between two words with voice in
        // it is no stop.
        FluencyCase{"VoiceBetweenTwoWordsIsNoStop",
                    {{{500, 800}, kSpeaker[0]},
                     {{800, 1200}, kSpeaker[1]},
                     {{1700, 2100}, kSpeaker[2]},
                     {{2100, 2400}, kSpeaker[3]}},
                    {{1250, 1650}},
                    126,
                    150,
                    {}},
        // A word passed over is still a word of the stretch spoken, and the silence where it
        // should be is a stop; a word never reached is not.
        FluencyCase{"AWordPassedOverCountsAndItsSilenceIsAStop",
                    {{{500, 800}, kSpeaker[0]},
                     {{800, 1200}, kSpeaker[1]},
                     {{}, kSpeaker[2]},
                     {{1900, 2200}, kSpeaker[3]}},
                    {},
                    141,
                    150,
                    {Pause{1, 700}}},
        FluencyCase{"WordsNeverReachedAreNotCounted",
                    {{{500, 800}, kSpeaker[0]},
                     {{800, 1200}, kSpeaker[1]},
                     {{1400, 1800}, kSpeaker[2]},
                     {{}, kSpeaker[3]}},
                    {},
                    138,
                    150,
                    {}},
        FluencyCase{"TooFewWordsForAPace",
                    {{{500, 800}, kSpeaker[0]}, {{800, 1200}, kSpeaker[1]}},
                    {},
                    0,
                    0,
                    {}},
        // The speaker's line not aligned: the take's own figures.
        FluencyCase{"NoSpeakersWords",
                    {{{500, 800}, {}}, {{800, 1200}, {}}, {{1600, 2000}, {}}, {{2000, 2300}, {}}},
                    {},
                    133,
                    0,
                    {Pause{1, 400}}}),
    [](const testing::TestParamInfo<FluencyCase>& row) { return row.param.name; });

TEST(FluencyText, SaysOnlyWhatThereIsToSay) {
  TakeFluency fluency{120, 150, {{1, 500}, {3, 400}}};
  EXPECT_EQ(FluencyText(fluency), "语速 120 词/分（原声 150） · 停顿 2 次");
  fluency.speakerWordsPerMinute = 0;
  EXPECT_EQ(FluencyText(fluency), "语速 120 词/分 · 停顿 2 次");
  EXPECT_EQ(FluencyText(TakeFluency{}), "");
}

}  // namespace
}  // namespace vellumo
