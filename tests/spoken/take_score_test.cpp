// The take score on takes spoken by espeak-ng (scripts/make_takes.sh): the speaker's own line,
// the same sentence by another voice, a different sentence of similar length, half a take,
// silence and noise.
#include "practice/take_score.h"

#include <gtest/gtest.h>

#include "tests/support/wave_file.h"

namespace vellumo {
namespace {

std::vector<SpeechFrame> FramesOf(const char* name) {
  const std::optional<std::vector<float>> samples =
      ReadWaveSamples(std::string(VELLUMO_SPOKEN_FIXTURES "/takes/") + name);
  EXPECT_TRUE(samples.has_value()) << name;
  return samples ? SpeechFrames(*samples) : std::vector<SpeechFrame>{};
}

TEST(TakeScore, RanksTakesAsAListenerWould) {
  const std::vector<SpeechFrame> line = FramesOf("line.wav");
  const TakeScore own = ScoreTake(line, line);
  const TakeScore same = ScoreTake(line, FramesOf("same.wav"));
  const TakeScore other = ScoreTake(line, FramesOf("other.wav"));
  const TakeScore half = ScoreTake(line, FramesOf("half.wav"));
  const TakeScore silence = ScoreTake(line, FramesOf("silence.wav"));
  const TakeScore noise = ScoreTake(line, FramesOf("noise.wav"));
  std::printf("[ takes ] own %d, same %d, other %d, half %d, silence %d, noise %d\n", own.score,
              same.score, other.score, half.score, silence.score, noise.score);
  EXPECT_GE(own.score, 95);
  EXPECT_EQ(own.remark, TakeScore::Remark::kNone);
  EXPECT_GE(same.score, 60);
  EXPECT_GT(same.score, other.score + 30);
  EXPECT_LT(half.score, same.score - 30);
  EXPECT_EQ(half.remark, TakeScore::Remark::kMissedTheEnd);
  EXPECT_EQ(silence.score, 0);
  EXPECT_EQ(silence.remark, TakeScore::Remark::kNothingHeard);
  EXPECT_LE(noise.score, 5);
}

TEST(TakeScore, AlignsEachFrameOfTheLineWithAFrameOfTheTake) {
  const std::vector<SpeechFrame> line = FramesOf("line.wav");
  const std::vector<SpeechFrame> take = FramesOf("same.wav");
  const TakeScore score = ScoreTake(line, take);
  ASSERT_EQ(score.takeFrameOf.size(), line.size());
  // Outside the line's speech nothing is aligned; inside, the take's frames go forward in order.
  EXPECT_EQ(score.takeFrameOf.front(), -1);
  EXPECT_EQ(score.takeFrameOf.back(), -1);
  int last = -1;
  for (const int met : score.takeFrameOf) {
    if (met < 0) continue;
    EXPECT_GE(met, last);
    EXPECT_LT(met, static_cast<int>(take.size()));
    last = met;
  }
  EXPECT_GT(last, 0);
}

TEST(TakeScore, ATakeTooShortOrALineOfSilenceIsNothingHeard) {
  const std::vector<SpeechFrame> line = FramesOf("line.wav");
  EXPECT_EQ(ScoreTake(line, {}).remark, TakeScore::Remark::kNothingHeard);
  EXPECT_EQ(ScoreTake(FramesOf("silence.wav"), line).remark, TakeScore::Remark::kNothingHeard);
  EXPECT_TRUE(SpeechFrames(std::vector<float>(100, 0.5F)).empty());
}

}  // namespace
}  // namespace vellumo
