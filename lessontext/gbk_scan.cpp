#include "lessontext/gbk_scan.h"

#include <algorithm>

namespace vellumo {
namespace {

bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// White space and every other ASCII control character (a NUL after a tag shows nothing either).
bool IsAsciiBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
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

// Whether a unit starts at `pos`. The byte before a run of lead-range bytes always ends a unit,
// so the run starts on a boundary and pairs up from there: `pos` is a boundary exactly when the
// run just before it has even length. This lets a search jump to candidates and check them
// where they stand, instead of walking every unit from the start.
bool IsUnitBoundary(std::string_view text, std::size_t pos) {
  std::size_t run = 0;
  while (run < pos && IsLeadByte(text[pos - 1 - run])) ++run;
  return run % 2 == 0;
}

std::size_t FindUnits(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : kNotFound;
  // A needle of lead-range bytes only could match inside one long run again and again, each
  // check walking back over the run: walk forward instead.
  if (std::all_of(needle.begin(), needle.end(), IsLeadByte)) {
    for (std::size_t pos = 0; pos < text.size(); pos += UnitLength(text, pos)) {
      if (pos >= from && text.compare(pos, needle.size(), needle) == 0) return pos;
    }
    return kNotFound;
  }
  for (std::size_t pos = text.find(needle, from); pos != kNotFound;
       pos = text.find(needle, pos + 1)) {
    if (IsUnitBoundary(text, pos)) return pos;
  }
  return kNotFound;
}

std::size_t FindLastUnit(std::string_view text, char c, std::size_t end) {
  if (end == 0 || text.empty()) return kNotFound;
  for (std::size_t pos = text.rfind(c, std::min(end, text.size()) - 1); pos != kNotFound;
       pos = pos == 0 ? kNotFound : text.rfind(c, pos - 1)) {
    if (IsUnitBoundary(text, pos)) return pos;
  }
  return kNotFound;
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
  // From the front unit by unit, from the back by checking that a blank stands on a boundary: a
  // line's text is not walked through for the few blanks at its ends.
  std::size_t begin = 0;
  for (std::size_t blank; begin < text.size() && (blank = BlankLength(text, begin)) != 0;) {
    begin += blank;
  }
  std::size_t end = text.size();
  while (end > begin) {
    if (IsAsciiBlank(text[end - 1]) && IsUnitBoundary(text, end - 1)) {
      end -= 1;
    } else if (end - begin >= 2 && text.substr(end - 2, 2) == kIdeographicSpace &&
               IsUnitBoundary(text, end - 2)) {
      end -= 2;
    } else {
      break;
    }
  }
  return text.substr(begin, end - begin);
}

}  // namespace vellumo
