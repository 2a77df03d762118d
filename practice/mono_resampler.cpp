/*
 * Averages interleaved 16-bit frames to one channel and steps through them in fractions of a frame
 * to reach kDecodedSoundRate. Pieces must come in order: a split frame, the last mixed frame and
 * the next sample's place carry over between calls to Add.
 */
#include "practice/mono_resampler.h"

#include <algorithm>

namespace vellumo {

MonoResampler::MonoResampler(int rate, int channels)
    : step_(static_cast<double>(std::max(rate, 1)) / kDecodedSoundRate),
      channels_(std::max(channels, 1)) {}

void MonoResampler::Add(std::span<const std::int16_t> interleaved,
                        const std::function<void(std::span<const float>)>& out) {
  // Frames split between pieces are joined first.
  std::vector<std::int16_t> joined;
  if (!partial_.empty()) {
    joined = partial_;
    joined.insert(joined.end(), interleaved.begin(), interleaved.end());
    // The span now views joined, which therefore lives outside this block and lets partial_ be
    // overwritten below.
    interleaved = joined;
  }
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels_);
  partial_.assign(interleaved.begin() + static_cast<std::ptrdiff_t>(frames * channels_),
                  interleaved.end());
  if (frames == 0) return;

  // The piece mixed to one channel, after the last frame of the piece before (frame 0).
  mixed_.resize(frames + 1);
  mixed_[0] = previous_;
  for (std::size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < channels_; ++c)
      sum += interleaved[f * channels_ + static_cast<std::size_t>(c)];
    mixed_[f + 1] = static_cast<float>(sum) / (32768.0F * static_cast<float>(channels_));
  }
  if (!started_) {
    // The first output sample is the recording's first frame.
    started_ = true;
    at_ = 1;
  }
  made_.clear();
  for (; at_ <= static_cast<double>(frames); at_ += step_) {
    const auto below = static_cast<std::size_t>(at_);
    const double part = at_ - static_cast<double>(below);
    // When below is the last frame, part is 0, so no later frame is needed.
    const float next = below + 1 <= frames ? mixed_[below + 1] : mixed_[below];
    made_.push_back(static_cast<float>(mixed_[below] + part * (next - mixed_[below])));
  }
  // Makes the place relative to the next piece: with 5 frames, 5.5 becomes 0.5, halfway between
  // previous_ and that piece's first frame.
  at_ -= static_cast<double>(frames);
  previous_ = mixed_[frames];
  if (!made_.empty()) out(made_);
}

}  // namespace vellumo
