#include "practice/spoken_sentences.h"

#include <gtest/gtest.h>

#include "practice/mono_resampler.h"
#include "practice/sound_envelope.h"
#include "practice/text_placement.h"

namespace vellumo {
namespace {

// An envelope of quiet steps (a faint hiss) with loud stretches at [from, to) milliseconds.
SoundEnvelope EnvelopeWithSpeech(std::int64_t totalMs,
                                 std::vector<std::pair<std::int32_t, std::int32_t>> speech) {
  SoundEnvelope envelope;
  for (std::int64_t ms = 0; ms < totalMs; ms += kEnvelopeStepMs) {
    std::int16_t level = static_cast<std::int16_t>(30 + ms % 7);
    for (const auto& [from, to] : speech) {
      if (ms >= from && ms < to) level = 12000;
    }
    envelope.low.push_back(static_cast<std::int16_t>(-level));
    envelope.high.push_back(level);
  }
  return envelope;
}

TEST(SoundEnvelope, KeepsEachTenMillisecondsLowestAndHighestAndReadsBackFromItsBytes) {
  EnvelopeBuilder builder;
  std::vector<float> samples(kDecodedSoundRate / 100 * 3 + 5, 0.0F);  // three steps and a bit
  samples[10] = 0.5F;
  samples[200] = -1.5F;  // clipped
  builder.Add(samples);
  const SoundEnvelope envelope = builder.Finish();
  ASSERT_EQ(envelope.Steps(), 4u);
  EXPECT_EQ(envelope.high[0], 16384);
  EXPECT_EQ(envelope.low[1], -32767);
  EXPECT_EQ(EnvelopeFromBytes(EnvelopeBytes(envelope)), envelope);
  const std::string bytes = EnvelopeBytes(envelope);
  for (const std::string& bad :
       {bytes.substr(0, bytes.size() - 1), std::string("[00:01]x"), std::string()}) {
    EXPECT_EQ(EnvelopeFromBytes(bad), std::nullopt);
  }
}

TEST(FindSpokenSentences, SentencesAreTheSpeechBetweenPausesLongEnough) {
  // Three sentences; the second has a 100 ms breath inside; a 50 ms click at 9 s is no sentence.
  const SoundEnvelope envelope = EnvelopeWithSpeech(
      10'000, {{1000, 2000}, {2600, 3000}, {3100, 4000}, {5000, 6000}, {9000, 9050}});
  const std::vector<SpokenSentence> found = FindSpokenSentences(envelope);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NEAR(found[1].endMs, 4000, 20);
  for (const auto& [sentence, start] : {std::pair{0, 1000}, {1, 2600}, {2, 5000}}) {
    EXPECT_NEAR(found[static_cast<std::size_t>(sentence)].startMs, start, 20);
  }
  EXPECT_TRUE(FindSpokenSentences(EnvelopeWithSpeech(5000, {})).empty()) << "silence";
  EXPECT_TRUE(FindSpokenSentences(SoundEnvelope{}).empty());
}

TEST(PlaceTextLines, LinesTakeOneSentenceSeveralOrAShare) {
  const std::vector<SpokenSentence> sentences{
      {1000, 3000}, {3500, 5500}, {6000, 7000}, {7100, 8000}, {9000, 13000}};
  // 2 s for 20 characters throughout: line 3 is the two short sentences spoken with a 100 ms
  // break, and the last sentence holds lines 4 and 5 said without a pause.
  const std::vector<std::size_t> lengths{20, 20, 20, 20, 20};
  EXPECT_EQ(PlaceTextLines(sentences, lengths),
            (std::vector<std::int32_t>{1000, 3500, 6000, 9000, 11000}));
  // A sentence no line says (a title read out) is passed over.
  const std::vector<SpokenSentence> withTitle{{0, 600}, {1000, 3000}, {3500, 5500}};
  EXPECT_EQ(PlaceTextLines(withTitle, std::vector<std::size_t>{20, 20}),
            (std::vector<std::int32_t>{1000, 3500}));
  EXPECT_EQ(PlaceTextLines({}, std::vector<std::size_t>{5, 5}), (std::vector<std::int32_t>{0, 0}));
}

}  // namespace
}  // namespace vellumo

namespace vellumo {
namespace {

TEST(MonoResampler, MixesChannelsAndGivesSixteenThousandSamplesASecondWhateverThePieces) {
  // One second of stereo at 44.1 kHz: left at half scale, right silent, in pieces of odd sizes
  // (a frame split between two).
  std::vector<std::int16_t> stereo(2 * 44100);
  for (std::size_t f = 0; f < 44100; ++f) stereo[2 * f] = 16384;
  MonoResampler resampler(44100, 2);
  std::vector<float> made;
  const auto take = [&](std::span<const float> piece) {
    made.insert(made.end(), piece.begin(), piece.end());
  };
  for (std::size_t from = 0; from < stereo.size(); from += 1001) {
    resampler.Add(
        std::span(stereo).subspan(from, std::min<std::size_t>(1001, stereo.size() - from)), take);
  }
  EXPECT_NEAR(static_cast<double>(made.size()), 16000.0, 1.0);
  for (const float sample : made) ASSERT_FLOAT_EQ(sample, 0.25F);
}

}  // namespace
}  // namespace vellumo
