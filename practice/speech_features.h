// What a stretch of speech sounds like, 100 frames a second: each frame's loudness, the shape of
// its spectrum (mel cepstra, which say which sound is spoken much more than who speaks it) and its
// pitch where it is voiced. For comparing a learner's take with the speaker's line.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace vellumo {

// A voice's formants lie higher the shorter its vocal tract (a woman's, a child's): the spectrum's
// shape is also taken with the frequencies scaled by each of these, so that a take can be compared
// with a line by a speaker of another build. kSpeakersWarp is the scale of none.
inline constexpr std::array<double, 5> kVoiceWarps = {0.92, 1.0, 1.08, 1.16, 1.24};
inline constexpr std::size_t kSpeakersWarp = 1;

struct SpeechFrame {
  static constexpr int kCepstra = 12;
  using Shape = std::array<double, kCepstra>;
  double loudnessDb = -120;  // of the frame, against full scale
  // Mel cepstra 1–12, at each of kVoiceWarps.
  std::array<Shape, kVoiceWarps.size()> shapes{};
  double pitchSemitones = 0;  // above 1 Hz; 0 where the frame is not voiced
};

inline constexpr int kFramesPerSecond = 100;

// The frames of `samples` (mono, kDecodedSoundRate), one each 10 ms.
std::vector<SpeechFrame> SpeechFrames(std::span<const float> samples);

// The frames where speech is, from the first loud one to the last: loud is within 35 dB of the
// loudest frame, 12 dB above the room's own sound and above -55 dBFS. Empty for silence.
std::span<const SpeechFrame> SpokenPart(std::span<const SpeechFrame> frames);

}  // namespace vellumo
