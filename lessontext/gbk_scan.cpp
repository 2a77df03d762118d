#include "lessontext/gbk_scan.h"

#include <algorithm>

namespace vellumo {
namespace {

bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr std::string_view kIdeographicSpace = "\xA1\xA1";

// Length of the blank unit at `pos`, or 0 when the unit there is visible.
std::size_t BlankLength(std::string_view text, std::size_t pos) {
  if (IsAsciiBlank(text[pos])) return 1;
  if (text.substr(pos, 2) == kIdeographicSpace) return 2;
  return 0;
}

}  // namespace

std::size_t UnitLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

std::size_t FindUnits(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : kNotFound;
  // Walk unit boundaries from the start, since a boundary can only be known from the left.
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (pos >= from && text.compare(pos, needle.size(), needle) == 0) return pos;
    pos += UnitLength(text, pos);
  }
  return kNotFound;
}

std::size_t FindLastUnit(std::string_view text, char c, std::size_t end) {
  const std::size_t limit = std::min(end, text.size());
  std::size_t found = kNotFound;
  for (std::size_t pos = 0; pos < limit; pos += UnitLength(text, pos)) {
    if (text[pos] == c) found = pos;
  }
  return found;
}

bool ContainsUnits(std::string_view text, std::string_view needle) {
  return FindUnits(text, needle) != kNotFound;
}

std::string RemoveUnits(std::string_view text, std::string_view needle) {
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!needle.empty() && text.compare(pos, needle.size(), needle) == 0) {
      pos += needle.size();
      continue;
    }
    const std::size_t length = UnitLength(text, pos);
    result.append(text.substr(pos, length));
    pos += length;
  }
  return result;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t blank = BlankLength(text, pos);
    const std::size_t length = blank != 0 ? blank : UnitLength(text, pos);
    if (blank == 0) {
      begin = std::min(begin, pos);
      end = pos + length;
    }
    pos += length;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

}  // namespace vellumo
