// What the learner's tools need of a recording's sound: its samples, decoded away from the GUI
// thread, as one channel at a fixed rate (speech needs no more).
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace vellumo {

inline constexpr int kDecodedSoundRate = 16000;

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;
  // Starts decoding the recording at the host path `path`, giving up one under way. `take` gets the
  // samples (mono, kDecodedSoundRate, -1 to 1) piece by piece, in order, on the decoding's own
  // thread; `progress` (0 to 1) now and then and `finished` once at the end (false: the recording
  // could not be decoded) on the GUI thread, after the last `take`. None of them is called for a
  // decoding given up.
  virtual void decodeSound(std::string_view path, std::function<void(std::span<const float>)> take,
                           std::function<void(double)> progress,
                           std::function<void(bool)> finished) = 0;
  // Gives up the decoding under way, if any.
  virtual void stopDecoding() = 0;
};

}  // namespace vellumo
