// GB18030's tables for a host without a converter of its own (a web page): the characters of the
// two-byte codes, and the runs of four-byte codes below U+10000. Made by
// scripts/make_gb18030_tables.py.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumo {

// Leads 81..FE, trails 40..FE: the character of lead, trail at (lead - 0x81) * 191 + trail - 0x40;
// 0 for a code that is none.
inline constexpr std::size_t kGb18030TwoByteCount = 126 * 191;
extern const std::uint32_t kGb18030TwoByte[kGb18030TwoByteCount];

// Four-byte codes by their index from 81 30 81 30: `count` codes from `index` on are the
// characters from `character` on.
struct Gb18030Range {
  std::uint32_t index;
  std::uint32_t character;
  std::uint32_t count;
};
extern const Gb18030Range kGb18030FourByteRanges[];
extern const std::size_t kGb18030FourByteRangeCount;

}  // namespace vellumo
