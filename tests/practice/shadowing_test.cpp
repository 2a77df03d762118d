// The pieces of shadowing apart from the program: the list of takes, a file standing in for the
// microphone, a line's sound out of a recording, and the rows the strip draws.
#include <gtest/gtest.h>

#include "practice/file_microphone.h"
#include "practice/line_sound.h"
#include "practice/shadow_picture.h"
#include "practice/shadow_takes.h"
#include "tests/support/fake_controls.h"
#include "tests/support/fake_timing_ports.h"

namespace vellumo {
namespace {

std::string KeyOf(std::int32_t line) {
  return "k" + std::to_string(line);
}

TEST(ShadowTakes, KeepsTheBestAndTheLatestAndReadsBackWhatWasKept) {
  ShadowTakes takes("", KeyOf);
  for (const int score : {70, 90, 40, 50, 60, 65}) takes.Add(3, score);
  const ShadowTakes::Added added = takes.Add(3, 55);  // the seventh: the oldest not best goes
  ASSERT_EQ(added.dropped.size(), 1U);
  EXPECT_EQ(added.dropped[0], (KeptTake{3, 3, 40}));
  EXPECT_EQ(added.take, (KeptTake{3, 7, 55}));
  EXPECT_EQ(takes.Of(3).size(), ShadowTakes::kTakesPerLine);
  EXPECT_EQ(takes.Best(3), (KeptTake{3, 2, 90}));
  takes.Add(5, 80);
  takes.Add(5, 80);
  EXPECT_EQ(takes.Best(5)->number, 2);  // as good, and later

  ShadowTakes again(takes.ListBytes(KeyOf), KeyOf);
  EXPECT_EQ(again.Of(3), takes.Of(3));
  // A line whose words changed since has no takes.
  ShadowTakes changed(takes.ListBytes(KeyOf), [](std::int32_t line) {
    return line == 5 ? std::string("other") : KeyOf(line);
  });
  EXPECT_TRUE(changed.Of(5).empty());
  EXPECT_EQ(changed.Of(3).size(), ShadowTakes::kTakesPerLine);
  EXPECT_EQ(again.Remove(3).size(), ShadowTakes::kTakesPerLine);
  EXPECT_FALSE(again.Best(3).has_value());
  EXPECT_TRUE(ShadowTakes("vellumo-takes 1\nx y z\n-1 1 1 k-1\n", KeyOf).Of(-1).empty());
  EXPECT_EQ(ShadowTakes::FileName({3, 7, 55}), "line3-take7.wav");
}

TEST(FileMicrophone, GivesTheFileInPiecesThenSilenceAndSaysWhenItCannotBeRead) {
  FakeSoundDecoder decoder;
  decoder.sounds["take.wav"] = std::vector<float>(1000, 0.5F);
  FakeTimer timer{0};
  FileMicrophone microphone("take.wav", decoder, timer);
  std::vector<float> heard;
  microphone.startListening(
      [&](std::span<const float> piece) { heard.insert(heard.end(), piece.begin(), piece.end()); },
      [](const std::string&) { FAIL(); });
  decoder.Finish();
  EXPECT_EQ(timer.interval(), FileMicrophone::kTickMs);
  microphone.OnTick();
  microphone.OnTick();
  ASSERT_EQ(heard.size(), 1600U);
  EXPECT_EQ(heard[999], 0.5F);
  EXPECT_EQ(heard[1000], 0.0F);
  microphone.stopListening();
  EXPECT_EQ(timer.interval(), 0);
  microphone.OnTick();
  EXPECT_EQ(heard.size(), 1600U);

  FileMicrophone missing("gone.wav", decoder, timer);
  std::string failure;
  missing.startListening([](std::span<const float>) {},
                         [&](const std::string& what) { failure = what; });
  decoder.Finish();
  EXPECT_EQ(failure, "cannot read gone.wav");
}

TEST(LineSound, KeepsTheLinesSpanAndAnswersTheSameSpanAtOnce) {
  FakeSoundDecoder decoder;
  std::vector<float> recording(16000);
  for (std::size_t i = 0; i < recording.size(); ++i) recording[i] = static_cast<float>(i) / 16000;
  decoder.sounds["a.mp3"] = recording;
  LineSound sound(&decoder);
  std::vector<float> got;
  sound.Want("a.mp3", 250, 500, [&](const std::vector<float>& samples) { got = samples; });
  decoder.Finish();
  ASSERT_EQ(got.size(), 4000U);
  EXPECT_EQ(got[0], recording[4000]);
  got.clear();
  sound.Want("a.mp3", 250, 500, [&](const std::vector<float>& samples) { got = samples; });
  EXPECT_EQ(got.size(), 4000U);
  EXPECT_EQ(decoder.decodings, 1);
  sound.Want("b.mp3", 0, 500, [&](const std::vector<float>& samples) { got = samples; });
  decoder.Finish();
  EXPECT_TRUE(got.empty());  // not decoded
}

TEST(ShadowPicture, TheTakesColumnsStandUnderTheSpeakersTheyMet) {
  // The speaker's line: loud in its second half; the take: loud in its first half.
  std::vector<float> line(16000, 0.0F);
  std::vector<float> take(16000, 0.0F);
  for (std::size_t i = 8000; i < 16000; ++i) line[i] = i % 2 == 0 ? 0.5F : -0.5F;
  for (std::size_t i = 0; i < 8000; ++i) take[i] = i % 2 == 0 ? 0.5F : -0.5F;
  const std::vector<SpeechFrame> lineFrames = SpeechFrames(line);
  const std::vector<SpeechFrame> takeFrames = SpeechFrames(take);
  // The speaker's frames each met the take's frame half the take earlier.
  std::vector<int> met(lineFrames.size(), -1);
  for (std::size_t f = 50; f < met.size(); ++f) met[f] = static_cast<int>(f) - 50;
  const ShadowRow speaker = SpeakerRow(line, lineFrames, 10);
  const ShadowRow under = AlignedTakeRow(take, takeFrames, met, 10);
  ASSERT_EQ(speaker.high.size(), 10U);
  ASSERT_EQ(under.high.size(), 10U);
  EXPECT_EQ(speaker.high[1], 0);
  EXPECT_GT(speaker.high[8], 16000);
  EXPECT_EQ(under.high[1], 0);  // nothing of the take stands under the speaker's silence
  EXPECT_GT(under.high[7], 16000);
  EXPECT_EQ(LevelOf(std::vector<float>(10, 0.0F)), 0);
  EXPECT_EQ(LevelOf(std::vector<float>{0.001F}), 0);
  EXPECT_EQ(LevelOf(std::vector<float>{-1.0F}), 100);
}

}  // namespace
}  // namespace vellumo
