// One line of a lesson text: a header line, a timed line, or a line that is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct SubtitleLine {
  std::int32_t startMs = 0;
  std::string text;  // GB18030 bytes after the time tag, without blanks at either end

  friend bool operator==(const SubtitleLine&, const SubtitleLine&) = default;
};

// The subtitle line that `line` (one line of decoded lesson text, without its break) gives, or
// nullopt when the line is passed over.
std::optional<SubtitleLine> ParseSubtitleLine(std::string_view line);

// The same without a copy of the text, for reading a whole lesson: a timed line's text is a view
// into `line`; only a header's value, which is built, is kept in `headerValue`, and the text views
// it.
struct SubtitleLineView {
  std::int32_t startMs = 0;
  std::string_view text;
};
std::optional<SubtitleLineView> ParseSubtitleLine(std::string_view line, std::string& headerValue);

// The times of the time tags that stand right before the one the line was given
// ("[00:10.00][01:20.00]Chorus", a line sung more than once), in file order; empty for a line
// timed once. `text` is the timed line's text as `ParseSubtitleLine` gave it, a view into `line`.
std::vector<std::int32_t> EarlierTimeTags(std::string_view line, std::string_view text);

// Milliseconds of a time tag's inside ("mm:ss.xx", "m:ss", "mmm:ss.xxx"...), or nullopt when it is
// not minutes ":" seconds with an optional fraction. Pieces after a second ":" are ignored.
std::optional<std::int32_t> ParseTimeTag(std::string_view inside);

}  // namespace vellumo
