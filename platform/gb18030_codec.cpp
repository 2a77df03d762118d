/*
 * Converts text between GB18030 and UTF-8, putting the caller's replacement where a sequence or
 * character has no counterpart. Decoding goes from bytes to a table position to a character;
 * encoding searches the same tables by character, through lookups built on first use and then
 * kept. Four-byte codes are handled as one running index, found in a list of runs or, from U+10000
 * up, computed.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gb18030_codec.h"

#include "platform/gb18030_tables.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

constexpr std::uint32_t kFirstSupplementaryIndex = 189000;  // 90 30 81 30

bool Between(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The character of the four-byte code of index `index`, or 0 for none.
char32_t FourByteCharacter(std::uint32_t index) {
  // From this index on, codes and characters run in step, so no table is needed: index 189000 is
  // U+10000, and the last offset taken, 0xFFFFF, is U+10FFFF.
  if (index >= kFirstSupplementaryIndex) {
    const std::uint32_t offset = index - kFirstSupplementaryIndex;
    return offset < 0x100000 ? static_cast<char32_t>(0x10000 + offset) : 0;
  }
  const Gb18030Range* end = kGb18030FourByteRanges + kGb18030FourByteRangeCount;
  // The search finds the first run that begins after the index, so the one before it is the only
  // run that can hold it. This relies on the table being in index order.
  const Gb18030Range* run = std::upper_bound(
      kGb18030FourByteRanges, end, index,
      [](std::uint32_t wanted, const Gb18030Range& range) { return wanted < range.index; });
  if (run == kGb18030FourByteRanges) return 0;
  --run;
  return index - run->index < run->count
             ? static_cast<char32_t>(run->character + index - run->index)
             : 0;
}

// The character at `at` and its length in bytes; a length of 0 for a sequence that is none.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view input, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[at + i]); };
  const std::size_t left = input.size() - at;
  // The length, not the character, tells success: a zero byte is a valid U+0000 of length 1.
  if (byte(0) < 0x80) return {byte(0), 1};
  // The count of bytes left is checked before a later byte is read, so a sequence cut off at the
  // end of the input gives length 0 rather than a read past it.
  if (!Between(byte(0), 0x81, 0xFE) || left < 2) return {0, 0};
  if (Between(byte(1), 0x40, 0xFE)) {
    const char32_t character =
        kGb18030TwoByte[(byte(0) - 0x81) * kGb18030TrailsPerLead + (byte(1) - 0x40)];
    return {character, character != 0 ? 2 : 0};
  }
  if (!Between(byte(1), 0x30, 0x39) || left < 4 || !Between(byte(2), 0x81, 0xFE) ||
      !Between(byte(3), 0x30, 0x39)) {
    return {0, 0};
  }
  // The four bytes are digits of a mixed-radix number with 126, 10, 126 and 10 values; 1260 is
  // what the last two span together. 90 30 81 30 gives 15 * 10 * 1260 = 189000.
  const std::uint32_t index = ((byte(0) - 0x81u) * 10 + (byte(1) - 0x30u)) * 1260 +
                              (byte(2) - 0x81u) * 10 + (byte(3) - 0x30u);
  const char32_t character = FourByteCharacter(index);
  return {character, character != 0 ? 4 : 0};
}

// Takes the digits off from the last byte to the first, undoing the sum in DecodeAt: 189000 leaves
// 0, 0, 0 and 15, hence 90 30 81 30.
void AppendFourByte(std::string& out, std::uint32_t index) {
  const char b4 = static_cast<char>(0x30 + index % 10);
  index /= 10;
  const char b3 = static_cast<char>(0x81 + index % 126);
  index /= 126;
  const char b2 = static_cast<char>(0x30 + index % 10);
  const char b1 = static_cast<char>(0x81 + index / 10);
  out += {b1, b2, b3, b4};
}

// The two-byte code of each character that has one: below U+10000 by the character, the few
// above it in a list. Made once, on first use.
struct TwoByteCodeIndex {
  // 0 marks a character without a two-byte code; no real code is 0, as lead bytes start at 0x81.
  std::vector<std::uint16_t> belowSupplementary = std::vector<std::uint16_t>(0x10000, 0);
  std::vector<std::pair<char32_t, std::uint16_t>> supplementary;
};

const TwoByteCodeIndex& TwoByteCodes() {
  static const TwoByteCodeIndex codes = [] {
    TwoByteCodeIndex made;
    // Walks the table from its end so that, if a character below U+10000 stands at two codes, the
    // lower code is written last and wins.
    for (std::size_t i = kGb18030TwoByteCount; i-- > 0;) {
      const char32_t character = kGb18030TwoByte[i];
      if (character == 0) continue;
      const auto code = static_cast<std::uint16_t>((0x81 + i / kGb18030TrailsPerLead) << 8 |
                                                   (0x40 + i % kGb18030TrailsPerLead));
      if (character < 0x10000) {
        made.belowSupplementary[character] = code;
      } else {
        made.supplementary.emplace_back(character, code);
      }
    }
    return made;
  }();
  return codes;
}

std::uint16_t TwoByteCodeOf(char32_t character) {
  const TwoByteCodeIndex& codes = TwoByteCodes();
  if (character < 0x10000) return codes.belowSupplementary[character];
  for (const auto& [other, code] : codes.supplementary) {
    if (other == character) return code;
  }
  return 0;
}

// Appends the code of `character`; false for a character GB18030 has no code for.
bool AppendCode(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
    return true;
  }
  if (const std::uint16_t code = TwoByteCodeOf(character); code != 0) {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return true;
  }
  // The two-byte lookup comes first, so only supplementary characters without such a code get the
  // computed four-byte one.
  if (character >= 0x10000) {
    AppendFourByte(out, kFirstSupplementaryIndex + (character - 0x10000));
    return true;
  }
  // The runs by their characters: nearly the order of their codes, but not quite (U+E7C7 has the
  // code U+1E3F had before it got a two-byte one).
  static const std::vector<Gb18030Range> byCharacter = [] {
    std::vector<Gb18030Range> runs(kGb18030FourByteRanges,
                                   kGb18030FourByteRanges + kGb18030FourByteRangeCount);
    std::sort(runs.begin(), runs.end(), [](const Gb18030Range& a, const Gb18030Range& b) {
      return a.character < b.character;
    });
    return runs;
  }();
  const auto run = std::upper_bound(
      byCharacter.begin(), byCharacter.end(), character,
      [](char32_t wanted, const Gb18030Range& range) { return wanted < range.character; });
  if (run == byCharacter.begin()) return false;
  const Gb18030Range& found = *(run - 1);
  if (character - found.character >= found.count) return false;
  AppendFourByte(out, found.index + (character - found.character));
  return true;
}

}  // namespace

std::string Gb18030ToUtf8Replacing(std::string_view input, std::string_view replacement,
                                   std::size_t skip) {
  std::string output;
  Gb18030ToUtf8Replacing(input, replacement, skip, output);
  return output;
}

void Gb18030ToUtf8Replacing(std::string_view input, std::string_view replacement, std::size_t skip,
                            std::string& output) {
  // Whatever the string held is dropped before the input is read, so `input` must not view
  // `output`.
  output.clear();
  output.reserve(input.size() * 3 / 2 + 8);
  for (std::size_t at = 0; at < input.size();) {
    if (static_cast<unsigned char>(input[at]) < 0x80) {
      output += input[at++];
      continue;
    }
    const auto [character, length] = DecodeAt(input, at);
    if (length == 0) {
      output += replacement;
      // At least one byte is passed over, since a skip of 0 would never end the loop, and no more
      // than remain, which keeps `at` within the input.
      at += std::min(std::max<std::size_t>(skip, 1), input.size() - at);
      continue;
    }
    AppendUtf8(output, character);
    at += length;
  }
}

std::string Utf8ToGb18030Replacing(std::string_view input, std::string_view replacement,
                                   std::size_t skip) {
  std::string output;
  output.reserve(input.size() + 8);
  for (std::size_t at = 0; at < input.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8At(input, at);
    if (!character || !AppendCode(output, character->codePoint)) {
      output += replacement;
      // The skip counts bytes even when the character decoded well but has no code; its own length
      // plays no part.
      at += std::min(std::max<std::size_t>(skip, 1), input.size() - at);
      continue;
    }
    at += character->length;
  }
  return output;
}

}  // namespace vellumo
