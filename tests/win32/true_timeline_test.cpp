// Recordings decoded on Windows lie on their true timeline: the clicks of each click recording
// come where they were made, whether a decoder gives the encoder's delay or priming or leaves it
// out, decoded from the start (as the learner's tools decode a recording) or from a point just
// before a click (as the player's stream does after a seek).
#include "win32/true_timeline.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/win32/click_recordings.h"
#include "tests/win32/wine_path.h"
#include "win32/sound_decoders.h"

namespace vellumo::win32 {
namespace {

using test::ClickRecording;
using test::kClickWithinMs;

class Com {
 public:
  Com() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~Com() { CoUninitialize(); }
};

struct Decoders {
  const char* name;
  SoundDecoders order;
};

void PrintTo(const Decoders& decoders, std::ostream* out) {
  *out << decoders.name;
}

struct Decoded {
  SoundFormat format;
  double firstMs = -1;  // where the first piece says it lies
  std::vector<std::int16_t> samples;
};

Decoded DecodedFrom(const std::string& file, SoundDecoders decoders, double fromSeconds) {
  Decoded decoded;
  const bool opened = DecodeSound(
      test::WindowsPath(file), decoders, fromSeconds,
      [&](const SoundFormat& format) { decoded.format = format; },
      [&](std::span<const std::int16_t> samples, double atSeconds) {
        if (decoded.firstMs < 0) decoded.firstMs = 1000 * atSeconds;
        decoded.samples.insert(decoded.samples.end(), samples.begin(), samples.end());
        return true;
      });
  EXPECT_TRUE(opened) << file;
  return decoded;
}

// The loudest sound within half way to each neighbouring click: where that click came.
double ClickHeardMs(const Decoded& decoded, const std::vector<double>& clicks, std::size_t which) {
  const double from = which == 0 ? 0 : (clicks[which - 1] + clicks[which]) / 2;
  const double to = which + 1 == clicks.size() ? 1e9 : (clicks[which] + clicks[which + 1]) / 2;
  return test::LoudestMs(decoded.samples, decoded.format.channels, decoded.format.sampleRate,
                         decoded.firstMs, from, to);
}

class TrueTimelineOfDecoding : public testing::TestWithParam<std::tuple<ClickRecording, Decoders>> {
};

TEST_P(TrueTimelineOfDecoding, ClicksComeWhereTheyWereMadeFromTheStart) {
  const Com com;
  const auto& [recording, decoders] = GetParam();
  const std::vector<double> clicks = test::ClickTimesMs();
  ASSERT_EQ(clicks.size(), 2U);
  const Decoded decoded = DecodedFrom(test::ClickPath(recording.file), decoders.order, 0);
  ASSERT_FALSE(decoded.samples.empty());
  // The learner's tools take the samples one after another from the first: the first is the
  // true timeline's start.
  EXPECT_NEAR(decoded.firstMs, 0, kClickWithinMs);
  Decoded counted = decoded;
  counted.firstMs = 0;
  for (std::size_t which = 0; which < clicks.size(); ++which) {
    EXPECT_NEAR(ClickHeardMs(counted, clicks, which), clicks[which], kClickWithinMs) << which;
  }
}

TEST_P(TrueTimelineOfDecoding, ClicksComeWhereTheyWereMadeFromAPointJustBefore) {
  const Com com;
  const auto& [recording, decoders] = GetParam();
  const std::vector<double> clicks = test::ClickTimesMs();
  ASSERT_EQ(clicks.size(), 2U);
  for (std::size_t which = 0; which < clicks.size(); ++which) {
    const double fromMs = clicks[which] - 100;
    SCOPED_TRACE(testing::Message() << "from " << fromMs << " ms");
    const Decoded decoded =
        DecodedFrom(test::ClickPath(recording.file), decoders.order, fromMs / 1000);
    ASSERT_FALSE(decoded.samples.empty());
    // Nothing between the point and the click is missing.
    EXPECT_LE(decoded.firstMs, fromMs + kClickWithinMs);
    EXPECT_NEAR(ClickHeardMs(decoded, clicks, which), clicks[which], kClickWithinMs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClickRecordings, TrueTimelineOfDecoding,
    testing::Combine(
        testing::ValuesIn(test::kClickRecordings),
        testing::Values(Decoders{"DirectShowFirst", SoundDecoders::kDirectShowThenMediaFoundation},
                        Decoders{"MediaFoundation", SoundDecoders::kMediaFoundationOnly})),
    [](const testing::TestParamInfo<std::tuple<ClickRecording, Decoders>>& row) {
      return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    });

}  // namespace
}  // namespace vellumo::win32
