// Reading a WAV file of 16-bit samples, as sox and espeak-ng write them, into the decoded sound
// the learner's tools take: the spoken fixtures' stand-in for a decoder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellumo {

// The samples of `path`, channels mixed to one, from -1 to 1; nullopt when it is not a 16-bit PCM
// WAV at kDecodedSoundRate.
std::optional<std::vector<float>> ReadWaveSamples(const std::string& path);

}  // namespace vellumo
