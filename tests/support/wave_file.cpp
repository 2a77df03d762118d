/*
 * Reads the whole file into memory and walks its RIFF chunks: the format chunk is checked and
 * gives the channel count, then the first data chunk after it becomes floats. A file that cannot
 * be opened reads as empty and gives nullopt.
 */
#include "tests/support/wave_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include "practice/sound_envelope.h"

namespace vellumo {
namespace {

// Little-endian: bytes 0x34 0x12 give 0x1234. The caller keeps `at + size` within `bytes`.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])}
             << (8 * i);
  }
  return value;
}

}  // namespace

std::optional<std::vector<float>> ReadWaveSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::string_view all(bytes);
  if (all.size() < 12 || !all.starts_with("RIFF") || all.substr(8, 4) != "WAVE")
    return std::nullopt;
  int channels = 0;
  for (std::size_t at = 12; at + 8 <= all.size();) {
    const std::string_view id = all.substr(at, 4);
    const std::size_t size = Le(all, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > all.size()) return std::nullopt;
    if (id == "fmt ") {
      channels = static_cast<int>(Le(all, body + 2, 2));
      if (Le(all, body, 2) != 1 || Le(all, body + 4, 4) != kDecodedSoundRate ||
          Le(all, body + 14, 2) != 16 || channels < 1) {
        return std::nullopt;
      }
    } else if (id == "data" && channels > 0) {
      // Two bytes a sample: 8 bytes of stereo give 8 / 2 / 2 = 2 mixed samples.
      std::vector<float> samples(size / 2 / static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < samples.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          // Taken through int16_t for the sign: 0x8000 becomes -32768, thus -1.0.
          const auto bits = static_cast<std::uint16_t>(
              Le(all, body + 2 * (i * static_cast<std::size_t>(channels) + c), 2));
          sum += static_cast<float>(static_cast<std::int16_t>(bits)) / 32768.0F;
        }
        samples[i] = sum / static_cast<float>(channels);
      }
      return samples;
    }
    // Chunks are padded to an even length and `size` leaves the pad byte out: a body of 5 bytes
    // moves on by 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace vellumo
