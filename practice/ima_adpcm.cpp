/*
 * Codes mono sound into blocks of 4-bit differences inside a WAV file and turns such a file back
 * into samples. Both ways run through Coder, whose prediction and step index move on with each
 * code; Encode ends in Decode, so writer and reader hold the same state. A block's header carries
 * that state, so the reader starts afresh at each block.
 */
#include "practice/ima_adpcm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vellumo {
namespace {

// Also written into the file and asked for by ReadImaAdpcmWave, so a change makes files written
// before unreadable. A block holds 252 * 2 + 1 = 505 samples.
constexpr int kBlockBytes = 256;
constexpr int kSamplesPerBlock = (kBlockBytes - 4) * 2 + 1;  // the header's sample, then nibbles
constexpr std::uint16_t kImaAdpcm = 0x11;

// The format's fixed step sizes. Writer and reader must use the same table, or their predictions
// drift apart.
constexpr std::array<int, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Small differences move the step index down one place, large ones (bit 4 set) up by 2 to 8. The
// sign bit, 8, does not matter here, hence the two equal halves.
constexpr std::array<int, 16> kIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8,
                                             -1, -1, -1, -1, 2, 4, 6, 8};

// The coder's state between samples: the sample it predicts and its step's index.
struct Coder {
  int predicted = 0;
  int index = 0;

  // Takes `nibble` as the next code: the sample it stands for.
  int Decode(int nibble) {
    const int step = kSteps[static_cast<std::size_t>(index)];
    // An eighth of the step goes in for any code, which puts the result near the middle of the
    // range the code covers.
    int difference = step >> 3;
    if ((nibble & 4) != 0) difference += step;
    if ((nibble & 2) != 0) difference += step >> 1;
    if ((nibble & 1) != 0) difference += step >> 2;
    predicted =
        std::clamp(predicted + ((nibble & 8) != 0 ? -difference : difference), -32768, 32767);
    index = std::clamp(index + kIndexSteps[static_cast<std::size_t>(nibble)], 0, 88);
    return predicted;
  }
  // The code nearest `sample`, taken as the next one.
  int Encode(int sample) {
    const int step = kSteps[static_cast<std::size_t>(index)];
    int difference = sample - predicted;
    int nibble = 0;
    if (difference < 0) {
      nibble = 8;
      difference = -difference;
    }
    // The bits are tried from the largest share of the step down. From prediction 0 and step 7,
    // sample 10 takes 4 (rest 3), then 2 (rest 0), but not 1: nibble 6, which Decode turns into 0
    // + 7 + 3 = 10, moving the index from 0 to 6.
    if (difference >= step) {
      nibble |= 4;
      difference -= step;
    }
    if (difference >= step >> 1) {
      nibble |= 2;
      difference -= step >> 1;
    }
    if (difference >= step >> 2) nibble |= 1;
    Decode(nibble);  // the decoder's prediction is what both go on from
    return nibble;
  }
};

std::int16_t Pcm(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
}

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    // The lowest byte comes first in the file, so this goes from the last byte down. The cast
    // keeps a char above 0x7F from going in as a negative number.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::uint16_t Get16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

std::string ImaAdpcmWave(std::span<const float> samples, int rate) {
  std::string data;
  int index = 0;
  for (std::size_t from = 0; from < samples.size(); from += kSamplesPerBlock) {
    const std::size_t to = std::min(samples.size(), from + kSamplesPerBlock);
    // A block starts where the last one's step had got to, so that loud sound does not restart
    // from the smallest step.
    Coder coder;
    coder.predicted = Pcm(samples[from]);
    coder.index = index;
    std::string block;
    Put16(block, static_cast<std::uint16_t>(coder.predicted));
    block += static_cast<char>(coder.index);
    block += '\0';
    std::array<int, kSamplesPerBlock - 1> codes{};
    for (std::size_t i = from + 1; i < from + kSamplesPerBlock; ++i) {
      // A short last block is filled up with codes for the sample already predicted, since blocks
      // have one fixed size; the count in the fact chunk lets the reader drop them.
      codes[i - from - 1] = coder.Encode(i < to ? Pcm(samples[i]) : coder.predicted);
    }
    for (std::size_t i = 0; i < codes.size(); i += 2) {
      // The earlier sample goes into the low half of the byte, the order in which the reader takes
      // them.
      block += static_cast<char>(codes[i] | (codes[i + 1] << 4));
    }
    index = coder.index;
    data += block;
  }
  const auto blockAlign = static_cast<std::uint32_t>(kBlockBytes);
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(4 + 8 + 20 + 8 + 4 + 8 + data.size()));
  out += "WAVEfmt ";
  Put32(out, 20);
  Put16(out, kImaAdpcm);
  Put16(out, 1);
  Put32(out, static_cast<std::uint32_t>(rate));
  // Bytes a second, rounded down: a rate of 16000 gives 16000 * 256 / 505 = 8110.
  Put32(out, static_cast<std::uint32_t>(rate) * blockAlign / kSamplesPerBlock);
  Put16(out, static_cast<std::uint16_t>(blockAlign));
  Put16(out, 4);
  Put16(out, 2);
  Put16(out, kSamplesPerBlock);
  out += "fact";
  Put32(out, 4);
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  out += "data";
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

std::optional<std::vector<float>> ReadImaAdpcmWave(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::size_t at = 12;
  std::optional<std::uint32_t> count;
  bool formatOk = false;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop's condition keeps body within bytes, so the subtraction cannot wrap.
    if (size > bytes.size() - body) return std::nullopt;
    if (id == "fmt ") {
      formatOk = size >= 20 && Get16(bytes, body) == kImaAdpcm && Get16(bytes, body + 2) == 1 &&
                 Get16(bytes, body + 12) == kBlockBytes &&
                 Get16(bytes, body + 18) == kSamplesPerBlock;
    } else if (id == "fact" && size >= 4) {
      count = Get32(bytes, body);
    } else if (id == "data") {
      // The fmt and fact chunks must come before the data, as ImaAdpcmWave writes them.
      if (!formatOk || !count) return std::nullopt;
      std::vector<float> samples;
      const std::string_view data = bytes.substr(body, size);
      for (std::size_t block = 0; block + kBlockBytes <= data.size() && samples.size() < *count;
           block += kBlockBytes) {
        Coder coder;
        coder.predicted = static_cast<std::int16_t>(Get16(data, block));
        // The byte can say up to 255, past the table's last index, 88.
        coder.index = std::min(88, static_cast<int>(static_cast<unsigned char>(data[block + 2])));
        samples.push_back(static_cast<float>(coder.predicted) / 32767.0F);
        for (std::size_t i = block + 4; i < block + kBlockBytes; ++i) {
          const auto byte = static_cast<unsigned char>(data[i]);
          samples.push_back(static_cast<float>(coder.Decode(byte & 0x0F)) / 32767.0F);
          samples.push_back(static_cast<float>(coder.Decode(byte >> 4)) / 32767.0F);
        }
      }
      // Too few whole blocks for the promised count fails. Otherwise the filling is cut off: 600
      // samples take two blocks, which decode to 1010. As resize can only shrink here, a huge
      // count in the file reserves no memory.
      if (samples.size() < *count) return std::nullopt;
      samples.resize(*count);
      return samples;
    }
    // A chunk of odd size is followed by a filler byte that its size leaves out.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace vellumo
