#include "lessontext/subtitle_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "lessontext/gbk_scan.h"
#include "platform/decimal.h"

namespace vellumo {
namespace {

constexpr std::array<std::string_view, 4> kHeaderOpeners = {"[ti:", "[ar:", "[al:", "[by:"};

// One pass over the line's "[" rather than one search per opener: lesson texts run to a million
// lines.
bool IsHeaderLine(std::string_view line) {
  for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    const std::string_view opener = line.substr(at, 4);
    if (std::find(kHeaderOpeners.begin(), kHeaderOpeners.end(), opener) != kHeaderOpeners.end() &&
        IsUnitBoundary(line, at)) {
      return true;
    }
  }
  return false;
}

// A header's value: the line with each opener, and after each opener found every "]", removed.
std::string HeaderValue(std::string_view line) {
  std::string value(line);
  for (std::string_view opener : kHeaderOpeners) {
    if (ContainsUnits(value, opener)) {
      value = RemoveUnits(RemoveUnits(value, opener), "]");
    }
  }
  return value;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Plain decimal seconds: digits, optionally followed by "." and more digits.
bool IsPlainSeconds(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return IsDigits(text);
  const std::string_view fraction = text.substr(dot + 1);
  return IsDigits(text.substr(0, dot)) && (fraction.empty() || IsDigits(fraction));
}

}  // namespace

std::optional<std::int32_t> ParseTimeTag(std::string_view inside) {
  const std::size_t colon = inside.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view minutesText = inside.substr(0, colon);
  std::string_view secondsText = inside.substr(colon + 1);
  secondsText = secondsText.substr(0, secondsText.find(':'));
  if (!IsDigits(minutesText) || !IsPlainSeconds(secondsText)) return std::nullopt;

  const std::optional<double> minutes = ParseDecimal(minutesText);
  const std::optional<double> seconds = ParseDecimal(secondsText);
  if (!minutes || !seconds) return std::nullopt;
  // Each product and the sum in double precision, then truncated: 00:02.01 gives 2009 ms.
  const double ms = std::trunc(*minutes * 60000.0 + *seconds * 1000.0);
  if (!(ms <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::int32_t>(ms);
}

std::optional<SubtitleLineView> ParseSubtitleLine(std::string_view line, std::string& headerValue) {
  if (IsHeaderLine(line)) {
    headerValue = HeaderValue(line);
    return SubtitleLineView{0, headerValue};
  }

  // The time tag is the last bracketed field that reads as a time; brackets after it ("[nZk]") are
  // part of the text.
  for (std::size_t end = line.size(); end != 0;) {
    const std::size_t tagEnd = FindLastUnit(line, ']', end);
    if (tagEnd == kNotFound) return std::nullopt;
    const std::size_t tagStart = FindLastUnit(line, '[', tagEnd);
    if (tagStart == kNotFound) return std::nullopt;
    const std::optional<std::int32_t> startMs =
        ParseTimeTag(line.substr(tagStart + 1, tagEnd - tagStart - 1));
    if (startMs) {
      // A line without visible text after its tag is passed over.
      const std::string_view text = TrimBlanks(line.substr(tagEnd + 1));
      if (text.empty()) return std::nullopt;
      return SubtitleLineView{*startMs, text};
    }
    end = tagStart;
  }
  return std::nullopt;
}

std::vector<std::int32_t> EarlierTimeTags(std::string_view line, std::string_view text) {
  // Only blanks stand between the line's own tag and its text: the last "]" before the text ends
  // that tag.
  const auto textStart = static_cast<std::size_t>(text.data() - line.data());
  const std::size_t ownEnd = FindLastUnit(line, ']', textStart);
  if (ownEnd == kNotFound) return {};
  std::size_t before = FindLastUnit(line, '[', ownEnd);
  std::vector<std::int32_t> times;
  while (before != kNotFound && before != 0) {
    const std::size_t tagEnd = FindLastUnit(line, ']', before);
    if (tagEnd == kNotFound || tagEnd + 1 != before) break;  // not right before
    const std::size_t tagStart = FindLastUnit(line, '[', tagEnd);
    if (tagStart == kNotFound) break;
    const std::optional<std::int32_t> ms =
        ParseTimeTag(line.substr(tagStart + 1, tagEnd - tagStart - 1));
    if (!ms) break;
    times.push_back(*ms);
    before = tagStart;
  }
  std::reverse(times.begin(), times.end());
  return times;
}

std::optional<SubtitleLine> ParseSubtitleLine(std::string_view line) {
  std::string headerValue;
  const std::optional<SubtitleLineView> parsed = ParseSubtitleLine(line, headerValue);
  if (!parsed) return std::nullopt;
  return SubtitleLine{parsed->startMs, std::string(parsed->text)};
}

}  // namespace vellumo
