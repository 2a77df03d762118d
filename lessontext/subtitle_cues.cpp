/*
 * Turns SubRip or WebVTT text into timed caption lines in one pass over its lines. A line that
 * parses as timing opens a cue, a blank line closes it, and other lines inside a cue are stripped
 * of styling and stored with the cue's times. Timing is tried before caption text, so a new timing
 * line takes over even without a blank line ahead of it. A line that fits nowhere is skipped
 * without an error.
 */
#include "lessontext/subtitle_cues.h"

#include <array>

#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_file.h"

namespace vellumo {
namespace {

constexpr std::string_view kArrow = "-->";
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Reads the digits at `at` into `value`; false for none or too many.
bool ReadNumber(std::string_view text, std::size_t& at, std::int64_t& value, std::size_t most) {
  const std::size_t first = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < most) {
    value = value * 10 + (text[at++] - '0');
  }
  // Stopping at `most` with another digit ahead is a failure, not a shortened number: with `most`
  // 3, "1234" gives false.
  return at != first && (at == text.size() || text[at] < '0' || text[at] > '9');
}

// "hh:mm:ss,mmm", "mm:ss.mmm" (hours optional, as VTT writes short files) in milliseconds.
std::optional<std::int32_t> ParseCueTime(std::string_view text) {
  std::array<std::int64_t, 3> parts{};
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    // The count is checked first, so a fourth part fails before `parts` is indexed past its end.
    // Six digits a part keep the 64-bit sum below far from overflow.
    if (count == parts.size() || !ReadNumber(text, at, parts[count], 6)) return std::nullopt;
    ++count;
    if (at == text.size() || text[at] != ':') break;
    ++at;
  }
  if (count < 2 || at == text.size() || (text[at] != ',' && text[at] != '.')) return std::nullopt;
  ++at;
  std::int64_t fraction = 0;
  const std::size_t fractionStart = at;
  if (!ReadNumber(text, at, fraction, 3) || at != text.size()) return std::nullopt;
  // Scales a short fraction to milliseconds: ".5" reads as 5, then becomes 50 and 500.
  for (std::size_t digits = at - fractionStart; digits < 3; ++digits) fraction *= 10;
  const std::int64_t hours = count == 3 ? parts[0] : 0;
  // Counted from the end, so both forms share these lines: "01:02:03" and "02:03" each give
  // minutes 2 and seconds 3.
  const std::int64_t minutes = parts[count - 2];
  const std::int64_t seconds = parts[count - 1];
  // Without hours, minutes may pass 59: "75:00.000" gives 4500000 ms.
  if (minutes > 59 && count == 3) return std::nullopt;
  if (seconds > 59) return std::nullopt;
  const std::int64_t ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
  if (ms > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(ms);
}

// The text of an entity at `at` ("&amp;" gives "&"), and its length; nullopt for none known.
std::optional<std::pair<std::string_view, std::size_t>> EntityAt(std::string_view text,
                                                                 std::size_t at) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kEntities = {{
      {"&amp;", "&"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&nbsp;", " "},
  }};
  for (const auto& [entity, stands] : kEntities) {
    if (text.substr(at).starts_with(entity)) return std::pair{stands, entity.size()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ParseCueTiming(std::string_view line) {
  const std::size_t arrow = line.find(kArrow);
  if (arrow == std::string_view::npos) return std::nullopt;
  const std::optional<std::int32_t> start = ParseCueTime(Trimmed(line.substr(0, arrow)));
  std::string_view rest = Trimmed(line.substr(arrow + kArrow.size()));
  rest = rest.substr(0, rest.find_first_of(kBlanks));  // VTT cue settings follow the end
  const std::optional<std::int32_t> end = ParseCueTime(rest);
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

std::string WithoutCueStyling(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t at = 0; at < caption.size();) {
    // Going by whole characters keeps the second byte of a GBK character, which can equal "{" or
    // "\", from being taken for markup.
    const std::size_t length = UnitLength(caption, at);
    const char c = caption[at];
    if (length == 1 && c == '<') {
      // A plain find is enough for ">", whose byte value never occurs inside a multi-byte GB18030
      // character; "}" can, so its search below uses FindUnits.
      const std::size_t close = caption.find('>', at);
      if (close != std::string_view::npos) {
        const std::string_view tag = caption.substr(at + 1, close - at - 1);
        // <v Tom>, <v.loud Tom>: who speaks, as a script writes it.
        if (tag.starts_with('v') && (tag.size() == 1 || tag[1] == ' ' || tag[1] == '.')) {
          const std::size_t name = tag.find(' ');
          if (name != std::string_view::npos && !Trimmed(tag.substr(name)).empty()) {
            out += Trimmed(tag.substr(name));
            out += ": ";
          }
        }
        at = close + 1;
        continue;
      }
    }
    if (length == 1 && c == '{' && at + 1 < caption.size() && caption[at + 1] == '\\') {
      const std::size_t close = FindUnits(caption, "}", at);
      if (close != kNotFound) {
        at = close + 1;
        continue;
      }
    }
    if (length == 1 && c == '&') {
      if (const auto entity = EntityAt(caption, at)) {
        out += entity->first;
        // Steps past the whole entity, so its replacement is not read again: "&amp;lt;" gives
        // "&lt;", not "<".
        at += entity->second;
        continue;
      }
    }
    // A "<", "{" or "&" that opened nothing above ends up here and stays as text, as in "a < b".
    out.append(caption.substr(at, length));
    at += length;
  }
  // Trimming comes after entities are replaced, so a caption of only "&nbsp;" becomes empty and
  // ParseCues drops it.
  return std::string(Trimmed(out));
}

std::vector<CueLine> ParseCues(std::string_view text) {
  std::vector<CueLine> cues;
  bool inCue = false;
  std::pair<std::int32_t, std::int32_t> timing{0, 0};  // of the cue being read
  for (const std::string_view line : SplitLessonLines(text)) {
    if (Trimmed(line).empty()) {
      inCue = false;
    } else if (const auto next = ParseCueTiming(line)) {
      timing = *next;
      inCue = true;
    } else if (inCue) {
      std::string caption = WithoutCueStyling(line);
      // Each caption line becomes its own entry, so two lines under one timing share the same
      // start and end.
      if (!caption.empty()) cues.push_back({timing.first, timing.second, std::move(caption)});
    }
  }
  return cues;
}

}  // namespace vellumo
