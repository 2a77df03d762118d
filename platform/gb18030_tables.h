// GB18030's tables, made from glibc's converter by scripts/make_gb18030_tables.py, which every host
// converts with: the characters of the two-byte codes, and the runs of four-byte codes below
// U+10000.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumo {

// Leads 81..FE, trails 40..FE: the character of lead, trail at
// (lead - 0x81) * kGb18030TrailsPerLead + trail - 0x40; 0 for a code that is none.
inline constexpr std::size_t kGb18030TrailsPerLead = 191;
inline constexpr std::size_t kGb18030TwoByteCount = 126 * kGb18030TrailsPerLead;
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
