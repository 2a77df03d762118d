// Slower and faster at the recording's own pitch: a tone comes out as long as the rate makes it,
// at its frequency, with no jumps where the pieces join.
#include "practice/time_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <vector>

namespace vellumo {
namespace {

constexpr int kSampleRate = 44100;
constexpr double kToneHz = 440.0;
constexpr double kAmplitude = 16000.0;

// Samples are interleaved, with the same value in every channel of a frame, so stereo holds twice
// as many samples for the same time.
std::vector<std::int16_t> Tone(double seconds, int channels) {
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    const double value = kAmplitude * std::sin(2.0 * std::numbers::pi * kToneHz *
                                               static_cast<double>(i) / kSampleRate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(value));
  }
  return samples;
}

// All of it, in blocks as a sound card asks for them.
std::vector<std::int16_t> RenderAll(TimeStretch& stretch, const std::vector<std::int16_t>& tone,
                                    int channels) {
  std::vector<std::int16_t> heard;
  std::vector<std::int16_t> block(static_cast<std::size_t>(1000 * channels));
  // The whole recording is offered on each call and the stretch keeps its own place in it; 0 ends
  // the loop. The result counts frames, hence the multiplication by channels when copying.
  while (const std::size_t frames = stretch.render({tone, 0}, true, block)) {
    heard.insert(heard.end(), block.begin(),
                 block.begin() + static_cast<std::ptrdiff_t>(frames * channels));
  }
  return heard;
}

// The first channel's upward zero crossings per second over the middle half.
double Frequency(const std::vector<std::int16_t>& samples, int channels) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const auto at = [&](std::size_t frame) { return samples[frame * channels]; };
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  // Leaving out the outer quarters keeps the start and the end of the sound out of the measure.
  for (std::size_t i = frames / 4 + 1; i < frames * 3 / 4; ++i) {
    if (at(i - 1) < 0 && at(i) >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  // A number of crossings spans one period fewer: 441 crossings over 44100 frames are 440 periods
  // in a second, 440 Hz. With fewer than two there is no distance to divide by.
  return crossings < 2 ? 0.0 : (crossings - 1) * double{kSampleRate} / double(last - first);
}

// The largest step from one sample to the next in the middle: a join out of phase jumps.
int LargestStep(const std::vector<std::int16_t>& samples, int channels) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  int largest = 0;
  for (std::size_t i = frames / 10 + 1; i < frames * 9 / 10; ++i) {
    // The samples widen to int before the subtraction, so even a jump from -32768 to 32767 is
    // measured as 65535 without overflow.
    largest = std::max(largest, std::abs(samples[i * channels] - samples[(i - 1) * channels]));
  }
  return largest;
}

struct Case {
  double rate;
  int channels;
  // GoogleTest finds this by argument-dependent lookup and names the rate and channels when a case
  // fails.
  friend void PrintTo(const Case& c, std::ostream* out) {
    *out << c.rate << "x, " << c.channels << " channel(s)";
  }
};

class StretchedTone : public ::testing::TestWithParam<Case> {};

TEST_P(StretchedTone, LastsAsTheRateMakesItAtItsOwnPitchWithoutJumps) {
  const auto [rate, channels] = GetParam();
  const std::vector<std::int16_t> tone = Tone(3.0, channels);
  TimeStretch stretch(kSampleRate, channels);
  stretch.setRate(rate);
  const std::vector<std::int16_t> heard = RenderAll(stretch, tone, channels);
  const double seconds = static_cast<double>(heard.size() / channels) / kSampleRate;
  // The allowance is 3% of the expected length: at rate 0.5, 6 s give or take 0.18 s.
  EXPECT_NEAR(seconds, 3.0 / rate, 0.03 * 3.0 / rate);
  EXPECT_NEAR(Frequency(heard, channels), kToneHz, kToneHz * 0.01);
  // A sine is steepest at its zero crossings, where this tone climbs about 1003 per sample. The
  // limit is then about 1304, which a join out of phase would exceed.
  const double toneStep = kAmplitude * 2.0 * std::numbers::pi * kToneHz / kSampleRate;
  EXPECT_LT(LargestStep(heard, channels), 1.3 * toneStep);
}

INSTANTIATE_TEST_SUITE_P(Rates, StretchedTone,
                         ::testing::Values(Case{0.5, 1}, Case{0.75, 2}, Case{0.9, 1}, Case{1.25, 1},
                                           Case{1.5, 2}, Case{2.0, 1}));

TEST(TimeStretch, AtNormalSpeedPassesTheRecordingThroughUnchanged) {
  const std::vector<std::int16_t> tone = Tone(0.5, 2);
  TimeStretch stretch(kSampleRate, 2);
  // No rate is set here, so this also pins the default to normal speed; the comparison covers the
  // length as well as each sample.
  EXPECT_EQ(RenderAll(stretch, tone, 2), tone);
}

// As a streaming player hands it over: decoded a piece at a time, and either all of it kept or
// only the second before where it plays on (what lies further back let go).
TEST(TimeStretch, GivenTheRecordingAsItIsStreamedWritesWhatItWouldHaveAllAtOnce) {
  const std::vector<std::int16_t> tone = Tone(3.0, 1);
  for (const double rate : {0.75, 1.0, 2.5}) {
    TimeStretch whole(kSampleRate, 1);
    whole.setRate(rate);
    // Rendered in blocks of 1000 frames, while the streamed run asks for 512, so the result must
    // not depend on the block size either.
    const std::vector<std::int16_t> expected = RenderAll(whole, tone, 1);
    for (const bool keepsAll : {true, false}) {
      SCOPED_TRACE(testing::Message() << rate << "x, " << (keepsAll ? "all kept" : "a window"));
      TimeStretch streamed(kSampleRate, 1);
      streamed.setRate(rate);
      std::vector<std::int16_t> heard;
      std::vector<std::int16_t> block(512);
      // The bound goes one piece past the end so that the last, partial piece is handed over too:
      // of 132300 frames, 32 pieces give 131072 and the 33rd is cut to the end and marked
      // complete.
      for (std::size_t decoded = 4096; decoded <= tone.size() + 4096; decoded += 4096) {
        const std::size_t end = std::min(decoded, tone.size());
        const bool complete = decoded >= tone.size();
        // Takes all that can be made from what is decoded so far. Before the recording is
        // complete, 0 means that more is needed, not that the sound has ended.
        for (;;) {
          // The frame number of the first sample held. The clamp gives 0 during the first second,
          // and the upper bound keeps the window's length below from wrapping round.
          const auto first =
              keepsAll ? std::int64_t{0}
                       : std::clamp<std::int64_t>(std::llround(streamed.position()) - kSampleRate,
                                                  0, static_cast<std::int64_t>(end));
          const std::span<const std::int16_t> held(tone.data() + first,
                                                   end - static_cast<std::size_t>(first));
          // The window comes with its place in the recording, as the stretch counts frames from
          // the recording's start. In mono, frames and samples are the same number.
          const std::size_t frames = streamed.render({held, first}, complete, block);
          if (frames == 0) break;
          heard.insert(heard.end(), block.begin(),
                       block.begin() + static_cast<std::ptrdiff_t>(frames));
        }
      }
      EXPECT_EQ(heard, expected);
    }
  }
}

TEST(TimeStretch, KnowsWhichFrameOfTheRecordingComesNextAfterASeekAndAChangeOfRate) {
  const std::vector<std::int16_t> tone = Tone(3.0, 1);
  TimeStretch stretch(kSampleRate, 1);
  std::vector<std::int16_t> block(kSampleRate / 2);  // half a second heard
  stretch.seek(kSampleRate);
  stretch.render({tone, 0}, true, block);
  // The position is in frames of the recording, not of the sound written: from 1 s, half a second
  // at normal speed leads to 1.5 s.
  EXPECT_NEAR(stretch.position(), 1.5 * kSampleRate, 1);
  stretch.setRate(0.5);
  stretch.render({tone, 0}, true, block);
  // Half a second heard at half speed uses up only a quarter of a second of the recording: 1.5 s
  // to 1.75 s. The change of rate must carry on from the place reached, within 882 frames.
  EXPECT_NEAR(stretch.position(), 1.75 * kSampleRate, 0.02 * kSampleRate);
  stretch.setRate(1.0);
  stretch.render({tone, 0}, true, block);
  EXPECT_NEAR(stretch.position(), 2.25 * kSampleRate, 0.02 * kSampleRate);
}

}  // namespace
}  // namespace vellumo
