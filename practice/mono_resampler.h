// Decoded sound as a platform's decoder gives it (16-bit, interleaved, at the recording's own rate
// and channels) made into what the learner's tools take: one channel at kDecodedSoundRate. For
// loudness and pauses, not for listening: channels are averaged and samples taken between by
// straight lines.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "lesson/sound_decoder.h"

namespace vellumo {

class MonoResampler {
 public:
  MonoResampler(int rate, int channels);
  // Takes the next piece (whole frames; a partial frame at the end is kept for the next piece)
  // and gives what it makes to `out`.
  void Add(std::span<const std::int16_t> interleaved,
           const std::function<void(std::span<const float>)>& out);

 private:
  double step_;  // source frames per output sample
  int channels_;
  double at_ = 0;       // the next output sample's place, in source frames from `previous_`
  float previous_ = 0;  // the last source frame of the piece before, mixed to one channel
  bool started_ = false;
  std::vector<std::int16_t> partial_;
  std::vector<float> mixed_;
  std::vector<float> made_;
};

}  // namespace vellumo
