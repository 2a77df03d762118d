// One line of a lesson text: a header line, a timed line, or a line that is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

struct SubtitleLine {
  std::int32_t startMs = 0;
  std::string text;  // GB18030 bytes after the time tag, without blanks at either end

  friend bool operator==(const SubtitleLine&, const SubtitleLine&) = default;
};

// The subtitle line that `line` (one line of decoded lesson text, without its break) gives, or
// nullopt when the line is passed over.
std::optional<SubtitleLine> ParseSubtitleLine(std::string_view line);

// Milliseconds of a time tag's inside ("mm:ss.xx", "m:ss", "mmm:ss.xxx"...), or nullopt when it is
// not minutes ":" seconds with an optional fraction. Pieces after a second ":" are ignored.
std::optional<std::int32_t> ParseTimeTag(std::string_view inside);

}  // namespace vellumo
