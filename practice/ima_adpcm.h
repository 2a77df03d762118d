// A take kept small: mono sound as an IMA ADPCM WAV file (4 bits a sample, a quarter of 16-bit
// PCM, and a format other programs know), read back by the program itself to be played, drawn and
// scored: no platform's codecs are needed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// The WAV file's bytes for `samples` (mono, -1 to 1) at `rate`.
std::string ImaAdpcmWave(std::span<const float> samples, int rate);

// The samples of an IMA ADPCM WAV file made by ImaAdpcmWave (mono); nullopt for anything else.
std::optional<std::vector<float>> ReadImaAdpcmWave(std::string_view bytes);

}  // namespace vellumo
