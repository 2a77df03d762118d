// A recording as the learner's tools see it: its loudness, as the lowest and highest sample of each
// 10 ms. Enough to draw its waveform at any zoom a screen shows and to find where its speakers
// pause, at a thousandth of the decoded sound's size (a 60-minute recording: 1.4 MB).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/sound_decoder.h"

namespace vellumo {

inline constexpr int kEnvelopeStepMs = 10;

struct SoundEnvelope {
  // Element i covers [i * 10 ms, (i + 1) * 10 ms), in 1/32767ths of full scale.
  std::vector<std::int16_t> low;
  std::vector<std::int16_t> high;

  std::size_t Steps() const { return high.size(); }
  std::int64_t DurationMs() const { return static_cast<std::int64_t>(Steps()) * kEnvelopeStepMs; }
  // The step's loudness: half the distance between its lowest and highest sample.
  int Level(std::size_t step) const { return (high[step] - low[step]) / 2; }

  friend bool operator==(const SoundEnvelope&, const SoundEnvelope&) = default;
};

// The quietest moment within `reachMs` of `ms` (the middle of the 10 ms there, the one nearest
// `ms` among equally quiet ones): where a speaker pauses inside a sentence. `ms` itself for a
// moment the envelope does not cover.
std::int32_t QuietestNear(const SoundEnvelope& envelope, std::int32_t ms, std::int32_t reachMs);

// Makes the envelope from decoded sound given piece by piece, as a decoder delivers it.
class EnvelopeBuilder {
 public:
  // Decoded sound as the decoder gives it (beyond -1 to 1 is clipped).
  void Add(std::span<const float> samples);
  // The envelope of everything added; a last step shorter than 10 ms counts as a step.
  SoundEnvelope Finish();
  // Milliseconds of sound added so far.
  std::int64_t AddedMs() const;

 private:
  static constexpr int kSamplesPerStep = kDecodedSoundRate / 1000 * kEnvelopeStepMs;
  SoundEnvelope envelope_;
  int inStep_ = 0;
  float low_ = 0;
  float high_ = 0;
};

// The envelope as a cache file holds it, and back: nullopt for bytes that are not one (another
// program's file, a file cut short).
std::string EnvelopeBytes(const SoundEnvelope& envelope);
std::optional<SoundEnvelope> EnvelopeFromBytes(std::string_view bytes);

}  // namespace vellumo
