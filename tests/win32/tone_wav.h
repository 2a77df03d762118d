// Recordings of our own for the Windows tests, as 16-bit mono WAV files at kToneRate: a quiet
// tone, and a count whose every sample tells which frame it is.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vellumo::test {

inline constexpr std::uint32_t kToneRate = 16000;

inline std::string WavBytes(const std::vector<std::int16_t>& sound) {
  const auto samples = static_cast<std::uint32_t>(sound.size());
  std::string bytes;
  const auto u32 = [&](std::uint32_t v) {
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>((v >> (8 * b)) & 0xFF);
  };
  const auto u16 = [&](std::uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  bytes += "RIFF";
  u32(36 + samples * 2);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kToneRate);
  u32(kToneRate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(samples * 2);
  bytes.append(reinterpret_cast<const char*>(sound.data()), samples * 2);
  return bytes;
}

// The bytes of a WAV file of `seconds` of a 440 Hz tone.
inline std::string ToneWav(int seconds) {
  std::vector<std::int16_t> sound(kToneRate * static_cast<std::uint32_t>(seconds));
  for (std::size_t i = 0; i < sound.size(); ++i) {
    sound[i] = static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * 440 * i / kToneRate));
  }
  return WavBytes(sound);
}

// The sample a counting recording has at `frame`.
inline std::int16_t CountAt(std::int64_t frame) {
  return static_cast<std::int16_t>(frame % 32000 - 16000);
}

// The bytes of a WAV file of `seconds` of the count.
inline std::string CountingWav(int seconds) {
  std::vector<std::int16_t> sound(kToneRate * static_cast<std::uint32_t>(seconds));
  for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = CountAt(static_cast<std::int64_t>(i));
  return WavBytes(sound);
}

}  // namespace vellumo::test
