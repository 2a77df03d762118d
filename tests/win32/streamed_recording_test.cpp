// Recordings decoded on Windows, through DirectShow where it has filters and through Media
// Foundation's source reader (the way M4A/AAC lessons are decoded on a system without DirectShow
// filters for them), from the start or from a point; and the player's recording, streamed, on
// the recording's true timeline.
#include "win32/streamed_recording.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "practice/time_stretch.h"
#include "tests/win32/click_recordings.h"
#include "tests/win32/tone_wav.h"
#include "tests/win32/wine_path.h"
#include "win32/sound_decoders.h"

namespace vellumo::win32 {
namespace {

using test::CountAt;
using test::kToneRate;

std::wstring WrittenFile(const wchar_t* name, const std::string& bytes) {
  wchar_t folder[MAX_PATH]{};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

class Com {
 public:
  Com() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~Com() { CoUninitialize(); }
};

struct Decoded {
  SoundFormat format;
  std::int64_t firstFrame = -1;  // where the first piece says it lies
  std::vector<std::int16_t> samples;
};

Decoded DecodedFrom(const std::wstring& file, SoundDecoders decoders, double fromSeconds) {
  Decoded decoded;
  const bool opened = DecodeSound(
      file, decoders, fromSeconds, [&](const SoundFormat& format) { decoded.format = format; },
      [&](std::span<const std::int16_t> samples, double at) {
        if (decoded.firstFrame < 0) decoded.firstFrame = std::llround(at * kToneRate);
        decoded.samples.insert(decoded.samples.end(), samples.begin(), samples.end());
        return true;
      });
  EXPECT_TRUE(opened);
  return decoded;
}

TEST(SoundDecoders, EachGivesTheRecordingFromTheStartOrAPointWithTheTimeItLiesAt) {
  const Com com;
  const std::wstring wav = WrittenFile(L"vellumo-count.wav", test::CountingWav(3));
  for (const auto decoders :
       {SoundDecoders::kDirectShowThenMediaFoundation, SoundDecoders::kMediaFoundationOnly}) {
    for (const double from : {0.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(decoders) << " from " << from << " s");
      const Decoded decoded = DecodedFrom(wav, decoders, from);
      EXPECT_EQ(decoded.format.sampleRate, static_cast<int>(kToneRate));
      EXPECT_EQ(decoded.format.channels, 1);
      EXPECT_NEAR(decoded.format.seconds, 3.0, 0.05);
      ASSERT_FALSE(decoded.samples.empty());
      // Wherever the decoder started, its samples are the ones at the time it says.
      EXPECT_NEAR(static_cast<double>(decoded.firstFrame) / kToneRate, from, 0.1);
      EXPECT_EQ(decoded.samples.front(), CountAt(decoded.firstFrame));
      EXPECT_EQ(
          decoded.samples.back(),
          CountAt(decoded.firstFrame + static_cast<std::int64_t>(decoded.samples.size()) - 1));
      EXPECT_EQ(decoded.firstFrame + static_cast<std::int64_t>(decoded.samples.size()),
                3 * std::int64_t{kToneRate});
    }
  }
  DeleteFileW(wav.c_str());
}

// Reads from `from` until `frames` of what lies there are held (the decoding runs on its own
// thread) or the recording ends; the frames held and whether it ends with them.
struct Held {
  std::int64_t first = 0;
  std::vector<std::int16_t> samples;
  bool complete = false;
};
Held HeldFrom(StreamedRecording& recording, std::int64_t from, std::int64_t frames = 2000) {
  Held held;
  const auto channels = static_cast<std::int64_t>(recording.Channels());
  for (int tries = 0; tries < 4000; ++tries) {
    recording.Read(from,
                   [&](std::span<const std::int16_t> samples, std::int64_t first, bool complete) {
                     held = {first, {samples.begin(), samples.end()}, complete};
                   });
    if (held.complete ||
        held.first + static_cast<std::int64_t>(held.samples.size()) / channels > from + frames) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return held;
}

// The sample at `frame`, as held (or 0 when it is not).
std::int16_t SampleAt(const Held& held, std::int64_t frame) {
  const std::int64_t at = frame - held.first;
  return at >= 0 && at < static_cast<std::int64_t>(held.samples.size())
             ? held.samples[static_cast<std::size_t>(at)]
             : std::int16_t{0};
}

TEST(StreamedRecording, HoldsOnlyAroundWhereItIsReadAndGivesTheRightFramesAfterEverySeek) {
  const std::wstring wav = WrittenFile(L"vellumo-count-long.wav", test::CountingWav(90));
  for (const auto decoders :
       {SoundDecoders::kDirectShowThenMediaFoundation, SoundDecoders::kMediaFoundationOnly}) {
    SCOPED_TRACE(static_cast<int>(decoders));
    StreamedRecording recording;
    ASSERT_TRUE(recording.Open(wav, decoders));
    EXPECT_NEAR(recording.DurationSeconds(), 90.0, 0.05);
    // Through the whole recording as a player reads it: never more than the seconds each side
    // it keeps held.
    std::size_t mostHeld = 0;
    std::int64_t wrong = 0;
    for (std::int64_t from = 0; from < 89 * kToneRate; from += kToneRate / 2) {
      const Held held = HeldFrom(recording, from);
      mostHeld = std::max(mostHeld, held.samples.size());
      if (SampleAt(held, from) != CountAt(from)) ++wrong;
    }
    Held held = HeldFrom(recording, 90 * kToneRate);
    EXPECT_TRUE(held.complete);
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(mostHeld, 45u * kToneRate);
    // Back to a point let go, and on far ahead of what is decoded: the decoding starts again
    // there, with the frames that lie there.
    for (const std::int64_t seconds : {3, 70, 20, 80}) {
      SCOPED_TRACE(seconds);
      const std::int64_t frame = seconds * kToneRate + 123;
      held = HeldFrom(recording, frame);
      EXPECT_LE(held.first, frame);
      EXPECT_EQ(SampleAt(held, frame), CountAt(frame));
      EXPECT_EQ(SampleAt(held, frame + 1000), CountAt(frame + 1000));
    }
  }
  DeleteFileW(wav.c_str());
}

class TrueTimelineOfThePlayersStream : public testing::TestWithParam<test::ClickRecording> {};

// Played on from a point just before a click, the click comes in what the player hands to the
// card where the play position, which counts on from the point, says it is: the stream reads
// from a second before the point, as the player's stretch looks back, and the stretch at the
// normal speed passes it through sample for sample.
TEST_P(TrueTimelineOfThePlayersStream, AClickComesWhereItWasMadeAfterASeekJustBeforeIt) {
  const std::vector<double> clicks = test::ClickTimesMs();
  ASSERT_EQ(clicks.size(), 2U);
  for (std::size_t which = 0; which < clicks.size(); ++which) {
    SCOPED_TRACE(which);
    StreamedRecording recording;
    ASSERT_TRUE(recording.Open(test::WindowsPath(test::ClickPath(GetParam().file))));
    const int rate = recording.SampleRate();
    const int channels = recording.Channels();
    // Decoded to its end, then read far past it: nothing is held any more, and the seek has the
    // decoding start again at the point, as a seek back in a long lesson does.
    ASSERT_TRUE(HeldFrom(recording, 0, std::int64_t{1} << 40).complete);
    HeldFrom(recording, std::int64_t{60} * rate);
    const std::int64_t point = std::llround((clicks[which] - 100) / 1000 * rate);
    TimeStretch stretch(rate, channels);
    stretch.seek(point);
    const std::int64_t from = std::max<std::int64_t>(0, point - rate);
    const Held held = HeldFrom(recording, from, point - from + rate / 2);
    std::vector<std::int16_t> played(static_cast<std::size_t>(rate / 2 * channels));
    const std::size_t frames = stretch.render({held.samples, held.first}, held.complete, played);
    ASSERT_GT(frames, static_cast<std::size_t>(rate / 5));
    played.resize(frames * static_cast<std::size_t>(channels));
    EXPECT_NEAR(
        test::LoudestMs(played, channels, rate, 1000.0 * static_cast<double>(point) / rate, 0, 1e9),
        clicks[which], test::kClickWithinMs);
  }
}

INSTANTIATE_TEST_SUITE_P(ClickRecordings, TrueTimelineOfThePlayersStream,
                         testing::ValuesIn(test::kClickRecordings),
                         [](const testing::TestParamInfo<test::ClickRecording>& row) {
                           return std::string(row.param.name);
                         });

TEST(StreamedRecording, AFileNoDecoderTakesDoesNotOpen) {
  const std::wstring notSound = WrittenFile(L"vellumo-not-sound.mp3", "no sound in here");
  StreamedRecording recording;
  EXPECT_FALSE(recording.Open(notSound));
  DeleteFileW(notSound.c_str());
}

}  // namespace
}  // namespace vellumo::win32
