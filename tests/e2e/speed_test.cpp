// Playing slower or faster keeps the voice: a pure tone played at another rate through the real
// playback comes out longer or shorter, at the pitch it was recorded with.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "qt/audio_playback.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

constexpr int kSampleRate = 44100;
constexpr double kToneHz = 440.0;
constexpr double kToneSeconds = 3.0;

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file of a sine tone.
void WriteTone(const std::string& path) {
  const auto samples = static_cast<std::uint32_t>(kToneSeconds * kSampleRate);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  WriteLittleEndian(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  WriteLittleEndian(out, 16, 4);
  WriteLittleEndian(out, 1, 2);  // PCM
  WriteLittleEndian(out, 1, 2);  // mono
  WriteLittleEndian(out, kSampleRate, 4);
  WriteLittleEndian(out, kSampleRate * 2, 4);
  WriteLittleEndian(out, 2, 2);
  WriteLittleEndian(out, 16, 2);
  out << "data";
  WriteLittleEndian(out, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 0.5 * std::sin(2.0 * std::numbers::pi * kToneHz * i / kSampleRate);
    WriteLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
  }
}

std::vector<std::int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

// Upward zero crossings per second over the middle half, where no start or seek shows.
double MeasuredFrequency(const std::vector<std::int16_t>& samples) {
  const std::size_t from = samples.size() / 4;
  const std::size_t to = samples.size() * 3 / 4;
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) * static_cast<double>(kSampleRate) / static_cast<double>(last - first);
}

class SpeedTest : public ::testing::TestWithParam<double> {};

TEST_P(SpeedTest, ToneKeepsItsPitchAndTakesItsTime) {
  const double rate = GetParam();
  QTemporaryDir dir;
  const std::string tone = dir.filePath("tone.wav").toStdString();
  const std::string heard = dir.filePath("heard.raw").toStdString();
  WriteTone(tone);
  // What would go to the sound card goes to a file, as 16-bit mono samples at the tone's rate.
  AudioPlayback playback(
      "audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1,rate=" +
      std::to_string(kSampleRate) + " ! filesink sync=true location=\"" + heard + "\"");
  playback.SetRate(rate);
  playback.Open(tone);
  ASSERT_TRUE(
      WaitFor([&] { return playback.PlayState() == AudioPlayback::State::kStopped; }, 30000));
  ASSERT_FALSE(playback.Failed());

  const std::vector<std::int16_t> samples = ReadSamples(heard);
  const double seconds = static_cast<double>(samples.size()) / kSampleRate;
  EXPECT_NEAR(seconds, kToneSeconds / rate, 0.1 * kToneSeconds / rate);
  const double frequency = MeasuredFrequency(samples);
  EXPECT_NEAR(frequency, kToneHz, 0.03 * kToneHz) << "at " << rate << "x: " << seconds << " s";
  std::printf("[ speed ] %.2fx: %.2f s of sound, %.1f Hz (tone %.0f Hz)\n", rate, seconds,
              frequency, kToneHz);
}

// Played to its end, the recording stands paused there: a seek (a click on a line) waits for
// play, so the one play state the program shows stays true.
TEST(Playback, AfterItsEndASeekWaitsForPlay) {
  QTemporaryDir dir;
  const std::string tone = dir.filePath("tone.wav").toStdString();
  WriteTone(tone);
  AudioPlayback playback("fakesink sync=true");
  playback.Open(tone);
  ASSERT_TRUE(
      WaitFor([&] { return playback.PlayState() == AudioPlayback::State::kStopped; }, 30000));
  playback.SetPosition(500);
  // Still there a while later (a busy machine only makes it later still).
  QTest::qWait(600);
  EXPECT_NEAR(static_cast<double>(playback.Position()), 500.0, 60.0);
  playback.Play();
  EXPECT_TRUE(WaitFor([&] { return playback.Position() > 700; }, 30000));
}

INSTANTIATE_TEST_SUITE_P(Rates, SpeedTest, ::testing::Values(0.5, 1.5),
                         [](const ::testing::TestParamInfo<double>& row) {
                           return row.param < 1.0 ? "Half" : "OneAndAHalf";
                         });

}  // namespace
}  // namespace vellumo::qt
