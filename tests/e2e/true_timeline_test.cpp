// Recordings whose encoders put sound of their own before the input (MP3s that say so in their
// LAME/Xing header, an M4A in its edit list) are decoded and played on their true timeline: the
// clicks made at known times are heard at those times, as every other player hears them.
#include <QMetaObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "qt/audio_playback.h"
#include "qt/sound_decoding.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

constexpr double kWithinMs = 5;
constexpr int kRate = 16000;

struct ClickRecording {
  const char* name;
  const char* file;  // in the click fixtures' folder
};

void PrintTo(const ClickRecording& row, std::ostream* out) {
  *out << row.name;
}

std::string ClickPath(const char* name) {
  return std::string(VELLUMO_SPOKEN_FIXTURES) + "/clicks/" + name;
}

std::vector<double> ClickTimesMs() {
  std::ifstream in(ClickPath("clicks.txt"));
  std::vector<double> times;
  for (double ms = 0; in >> ms;) times.push_back(ms);
  return times;
}

// Where the loudest sample lies between `fromMs` and `toMs` of `sound` (at kRate), in ms.
double PeakMs(const std::vector<float>& sound, double fromMs, double toMs) {
  const auto from = static_cast<std::size_t>(fromMs * kRate / 1000);
  const auto to = std::min(sound.size(), static_cast<std::size_t>(toMs * kRate / 1000));
  if (from >= to) return -1;
  const auto loudest = std::max_element(sound.begin() + static_cast<std::ptrdiff_t>(from),
                                        sound.begin() + static_cast<std::ptrdiff_t>(to),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  return static_cast<double>(loudest - sound.begin()) * 1000 / kRate;
}

class TrueTimelineTest : public testing::TestWithParam<ClickRecording> {};

TEST_P(TrueTimelineTest, DecodedForTheToolsTheClicksAreAtTheirTimes) {
  GstSoundDecoder decoder;
  std::mutex guard;
  std::vector<float> sound;
  bool done = false;
  bool decoded = false;
  decoder.decodeSound(
      ClickPath(GetParam().file),
      [&](std::span<const float> piece) {
        const std::lock_guard lock(guard);
        sound.insert(sound.end(), piece.begin(), piece.end());
      },
      [](double) {},
      [&](bool ok) {
        done = true;
        decoded = ok;
      });
  ASSERT_TRUE(WaitFor([&] { return done; }, 60000));
  ASSERT_TRUE(decoded);
  const std::vector<double> clicks = ClickTimesMs();
  ASSERT_EQ(clicks.size(), 2U);
  const std::lock_guard lock(guard);
  EXPECT_NEAR(PeakMs(sound, 0, 1500), clicks[0], kWithinMs);
  EXPECT_NEAR(PeakMs(sound, 1500, 1e9), clicks[1], kWithinMs);
}

// Played from a point before the second click, the sound that comes out has the click where the
// position says it is: a seek lands on the true timeline.
TEST_P(TrueTimelineTest, PlayedFromAPointTheClickComesAtItsTime) {
  TempFolder folder;
  const std::string heard = (folder.Path() / "heard.raw").string();
  AudioPlayback playback(
      "audioconvert ! audioresample ! "
      "audio/x-raw,format=F32LE,channels=1,rate=16000 ! "
      "filesink sync=false location=\"" +
      heard + "\"");
  bool ended = false;
  playback.onPlayState = [&](AudioPlayback::State state) {
    ended = ended || state == AudioPlayback::State::kStopped;
  };
  // Nothing reaches the file before the seek is made: the pipeline stays paused until then.
  playback.onOpened = [&] {
    QMetaObject::invokeMethod(
        &playback, [&] { playback.Play(); }, Qt::QueuedConnection);
  };
  constexpr double kFromMs = 3000;
  playback.Open(ClickPath(GetParam().file));
  playback.Pause();
  playback.SetPosition(static_cast<std::int64_t>(kFromMs));
  ASSERT_TRUE(WaitFor([&] { return ended; }, 60000));
  ASSERT_FALSE(playback.Failed());
  std::ifstream in(heard, std::ios::binary);
  std::vector<float> sound;
  for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    sound.push_back(sample);
  }
  const std::vector<double> clicks = ClickTimesMs();
  ASSERT_EQ(clicks.size(), 2U);
  EXPECT_NEAR(kFromMs + PeakMs(sound, 0, 1e9), clicks[1], kWithinMs);
}

INSTANTIATE_TEST_SUITE_P(Recordings, TrueTimelineTest,
                         testing::Values(ClickRecording{"Wav", "click.wav"},
                                         ClickRecording{"Mp3At16kHz", "click-16000.mp3"},
                                         ClickRecording{"Mp3At22kHz", "click-22050.mp3"},
                                         ClickRecording{"Mp3At44kHz", "click-44100.mp3"},
                                         ClickRecording{"Mp3At44kHzByLame", "click-lame-44100.mp3"},
                                         ClickRecording{"M4a", "click.m4a"}),
                         CaseName());

}  // namespace
}  // namespace vellumo::qt
