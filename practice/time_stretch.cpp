/*
 * Fills output blocks from held samples, by copying at rate 1 and by blending windowed pieces
 * otherwise. The render loop drains ready_ first, then either copies or has BestStart choose a
 * place and LayDownPiece refill ready_ with half a piece. ideal_ advances by the rate while
 * continuation_ follows the piece really read, so the shifts the search picks do not add up to
 * drift. This state lives across calls, so a recording can be rendered in blocks of differing
 * sizes, and a jump has to go through seek.
 */
#include "practice/time_stretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellumo {
namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 4.0;
// Waveforms are compared on every fourth frame and every second shift first: speech has little
// above 5 kHz that would tell the shifts apart, and the comparison is most of the work.
constexpr int kCompareStride = 4;
constexpr int kCoarseShift = 2;

std::int16_t ToSample(float value) {
  // Clamped after rounding: 32767.6 rounds to 32768, which would wrap to -32768 in 16 bits.
  return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

}  // namespace

// Half a piece is computed first and doubled, so the length is even and both halves match: 44100
// Hz gives 661, a piece of 1322 frames and a search of 529 either way.
TimeStretch::TimeStretch(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      pieceFrames_(2 * std::max(16, sampleRate * 15 / 1000)),
      searchFrames_(std::max(4, sampleRate * 12 / 1000)),
      window_(static_cast<std::size_t>(pieceFrames_)),
      tail_(static_cast<std::size_t>(pieceFrames_ / 2 * channels_), 0.0F) {
  // A periodic Hann window: two of them half a piece apart add up to one everywhere.
  for (int n = 0; n < pieceFrames_; ++n) {
    // Dividing by the piece length, not by one less, is what makes the sum exact: a quarter of the
    // way in the weight is 0.5, and half a piece later it is 0.5 again.
    window_[static_cast<std::size_t>(n)] = static_cast<float>(
        0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / static_cast<double>(pieceFrames_)));
  }
}

void TimeStretch::setRate(double rate) {
  rate = std::clamp(rate, kSlowest, kFastest);
  if (rate == rate_) return;
  if (rate == 1.0 && continuation_ >= 0) {
    // The recording read straight on from where the last piece would have gone on is that piece's
    // fading half plus the rising half of the next: the join is seamless.
    ideal_ = static_cast<double>(continuation_);
    continuation_ = -1;
  }
  rate_ = rate;
}

void TimeStretch::seek(std::int64_t frame) {
  ideal_ = static_cast<double>(std::max<std::int64_t>(0, frame));
  continuation_ = -1;
  // A silent tail lets the first piece after a seek fade in, with nothing of the old place mixed
  // into it.
  std::fill(tail_.begin(), tail_.end(), 0.0F);
  ready_.clear();
  readyFrom_ = 0;
}

double TimeStretch::position() const {
  // readyFrom_ counts samples, hence the division. With 100 frames pending at rate 0.5 and ideal_
  // at 5000, the next frame written belongs to 4950.
  const auto pending = static_cast<double>((ready_.size() - readyFrom_) / channels_);
  return ideal_ - pending * rate_;
}

float TimeStretch::SampleAt(const Held& held, std::int64_t frame, int channel) const {
  const std::int64_t at = (frame - held.first) * channels_ + channel;
  if (frame < held.first || at >= static_cast<std::int64_t>(held.samples.size())) return 0.0F;
  return held.samples[static_cast<std::size_t>(at)];
}

std::size_t TimeStretch::render(Held held, bool complete, std::span<std::int16_t> out) {
  const auto channels = static_cast<std::size_t>(channels_);
  const auto total = held.first + static_cast<std::int64_t>(held.samples.size() / channels);
  const std::size_t wanted = out.size() / channels;
  const auto hop = static_cast<std::int64_t>(pieceFrames_ / 2);
  std::size_t written = 0;
  while (written < wanted) {
    if (readyFrom_ < ready_.size()) {
      const std::size_t frames =
          std::min(wanted - written, (ready_.size() - readyFrom_) / channels);
      std::copy_n(ready_.begin() + static_cast<std::ptrdiff_t>(readyFrom_), frames * channels,
                  out.begin() + static_cast<std::ptrdiff_t>(written * channels));
      readyFrom_ += frames * channels;
      written += frames;
      continue;
    }
    const std::int64_t ideal = std::llround(ideal_);
    if (rate_ == 1.0 && continuation_ < 0) {
      // Zero or negative once reading has reached or passed the end of what is held.
      const auto frames = std::min(static_cast<std::int64_t>(wanted - written), total - ideal);
      if (frames <= 0 || ideal < held.first) break;
      std::copy_n(
          held.samples.begin() + static_cast<std::ptrdiff_t>((ideal - held.first) * channels_),
          frames * channels_, out.begin() + static_cast<std::ptrdiff_t>(written * channels));
      ideal_ += static_cast<double>(frames);
      written += static_cast<std::size_t>(frames);
      continue;
    }
    if (ideal >= total && complete) break;
    // Every frame a piece may be read from must be decoded, unless the recording ends before.
    if (!complete && ideal + searchFrames_ + pieceFrames_ > total) break;
    // Without a piece before it there is nothing to match, so the ideal place is taken as it is.
    const std::int64_t start = continuation_ < 0 ? ideal : BestStart(held, ideal);
    LayDownPiece(held, start);
    continuation_ = start + hop;
    // Half a piece is heard for each step, so at rate 0.5 a hop of 661 moves reading by 330.5;
    // ideal_ is a double to keep that half frame.
    ideal_ += static_cast<double>(hop) * rate_;
  }
  return written;
}

std::int64_t TimeStretch::BestStart(const Held& held, std::int64_t ideal) const {
  const int overlap = pieceFrames_ / 2;
  // One voice, every channel mixed.
  const auto mixed = [&](std::int64_t frame) {
    float sum = 0;
    for (int c = 0; c < channels_; ++c) sum += SampleAt(held, frame, c);
    return sum;
  };
  std::vector<float> wanted;
  // At fast rates this lies well behind `ideal`, so the held samples must reach back that far or
  // silence is matched instead.
  for (int n = 0; n < overlap; n += kCompareStride) wanted.push_back(mixed(continuation_ + n));
  const std::int64_t from = std::max<std::int64_t>(0, ideal - searchFrames_);
  std::vector<float> around;
  for (std::int64_t f = from; f < ideal + searchFrames_ + overlap; ++f) around.push_back(mixed(f));
  // How alike the piece at `start` is to the continuation, whatever its loudness.
  const auto likeness = [&](std::int64_t start) {
    double product = 0;
    // Starts above zero so that silence does not divide by zero. The energy of `wanted` is the
    // same for every shift and can be left out.
    double energy = 1e-3;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const float sample = around[static_cast<std::size_t>(start - from) + i * kCompareStride];
      product += static_cast<double>(wanted[i]) * sample;
      energy += static_cast<double>(sample) * sample;
    }
    return product / std::sqrt(energy);
  };
  // Starting from the ideal place, and replacing it only for a strictly better match, keeps
  // silence from shifting the piece.
  std::int64_t best = std::max(from, ideal);
  double bestLikeness = likeness(best);
  const auto tryStart = [&](std::int64_t start) {
    if (start < from || start > ideal + searchFrames_) return;
    const double alike = likeness(start);
    if (alike > bestLikeness) {
      bestLikeness = alike;
      best = start;
    }
  };
  for (std::int64_t start = from; start <= ideal + searchFrames_; start += kCoarseShift) {
    tryStart(start);
  }
  const std::int64_t coarse = best;
  // Tries the odd shifts the coarse pass stepped over, one frame either side of its best.
  for (std::int64_t start = coarse - kCoarseShift + 1; start < coarse + kCoarseShift; ++start) {
    tryStart(start);
  }
  return best;
}

void TimeStretch::LayDownPiece(const Held& held, std::int64_t start) {
  const int overlap = pieceFrames_ / 2;
  ready_.clear();
  readyFrom_ = 0;
  for (int n = 0; n < pieceFrames_; ++n) {
    const std::int64_t frame = start + n;
    const float weight = window_[static_cast<std::size_t>(n)];
    for (int c = 0; c < channels_; ++c) {
      const float sample = weight * SampleAt(held, frame, c);
      // Both halves map to the same tail_ slots: the first half reads the old tail before the
      // second half overwrites it.
      const auto at = static_cast<std::size_t>((n % overlap) * channels_ + c);
      if (n < overlap) {
        ready_.push_back(ToSample(tail_[at] + sample));
      } else {
        tail_[at] = sample;
      }
    }
  }
}

}  // namespace vellumo
