// SubRip (.srt) and WebVTT (.vtt) lesson texts: cues, each with a start, an end and caption lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// How a lesson text gives its times: LRC time tags, or SubRip / WebVTT cues.
enum class LessonTextForm { kTimeTags, kCues };

// One caption line of a cue, in the decoded (GB18030) text, without its styling.
struct CueLine {
  std::int32_t startMs = 0;
  std::int32_t endMs = 0;
  std::string text;

  friend bool operator==(const CueLine&, const CueLine&) = default;
};

// Every caption line of every cue, in file order. A cue is its timing line ("00:00:01,000 -->
// 00:00:03,500", hours optional, "," or "." before the milliseconds, VTT settings after it) and the
// lines after it up to a blank line; numbers, identifiers, the WEBVTT header and NOTE blocks stand
// outside cues and are passed over.
std::vector<CueLine> ParseCues(std::string_view text);

// The start and end of a cue timing line, or nullopt for a line that is none.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseCueTiming(std::string_view line);

// A caption without its styling: tags (<i>, </b>, <c.yellow>, <00:01.000>) and override blocks
// ({\an8}) go, a voice span (<v Tom>) becomes "Tom: ", and &amp; &lt; &gt; &nbsp; are the
// characters they stand for. Blanks at either end are trimmed.
std::string WithoutCueStyling(std::string_view caption);

}  // namespace vellumo
