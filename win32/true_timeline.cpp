#include "win32/true_timeline.h"

#include <algorithm>
#include <cmath>

namespace vellumo::win32 {
namespace {

// An MPEG-1 layer III frame (32 kHz and over) holds 1152 samples; MPEG-2 and 2.5 frames, 576.
int Mp3FrameSamples(int rate) {
  return rate >= 32000 ? 1152 : 576;
}

}  // namespace

bool IsWholeMp3Frames(double seconds, int rate) {
  if (seconds <= 0 || rate <= 0) return true;
  const double frame = Mp3FrameSamples(rate);
  const double over = std::fmod(seconds * rate, frame);
  // Within a sample: a duration in 100-nanosecond units is far closer than that.
  return std::min(over, frame - over) < 1.0;
}

void TrueTimeline::Opened(const SoundFormat& format) {
  format_ = format;
  const bool leftOut = trim_.source == TrimSource::kMp3Header &&
                       !IsWholeMp3Frames(format.seconds, static_cast<int>(trim_.unitsPerSecond));
  lead_ = leftOut ? 0.0 : trim_.LeadingSeconds();
}

bool TrueTimeline::HandOn(std::span<const std::int16_t> samples, double atSeconds,
                          const SoundPieces& pieces) const {
  const double at = atSeconds - lead_;
  if (at >= 0) return pieces(samples, at);
  const auto channels = static_cast<std::size_t>(std::max(1, format_.channels));
  const std::size_t frames = samples.size() / channels;
  const std::size_t before =
      std::min(frames, static_cast<std::size_t>(std::llround(-at * format_.sampleRate)));
  if (before == frames) return true;
  return pieces(samples.subspan(before * channels),
                std::max(0.0, at + static_cast<double>(before) / format_.sampleRate));
}

}  // namespace vellumo::win32
