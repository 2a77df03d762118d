// Scanning GB18030 text character by character.
//
// A byte 0x81..0xFE starts a double-byte unit and takes the next byte with it, so the trail byte of
// a character such as 沒 (9B 5D) is never mistaken for "]". GB18030's four-byte characters are two
// such units and stay whole as well.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumo {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Length in bytes of the unit that starts at `pos` (1 or 2; 1 for a lead byte at the very end).
std::size_t UnitLength(std::string_view text, std::size_t pos);

// Whether a unit starts at `pos`.
bool IsUnitBoundary(std::string_view text, std::size_t pos);

// First occurrence of `needle` that starts on a unit boundary at or after `from`.
std::size_t FindUnits(std::string_view text, std::string_view needle, std::size_t from = 0);

// Last occurrence of the single byte `c` (below 0x81) that stands on a unit boundary before `end`.
std::size_t FindLastUnit(std::string_view text, char c, std::size_t end = kNotFound);

bool ContainsUnits(std::string_view text, std::string_view needle);

// `text` with every occurrence of `needle` on a unit boundary removed.
std::string RemoveUnits(std::string_view text, std::string_view needle);

// `text` without the blank units at both ends: the space, ASCII control characters (0x00-0x1F,
// 0x7F) and the ideographic space (A1 A1).
std::string_view TrimBlanks(std::string_view text);

}  // namespace vellumo
