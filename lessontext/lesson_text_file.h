// Reading a lesson text file, as a whole text and line by line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lessontext/lesson_text_decoding.h"
#include "platform/file_system.h"

namespace vellumo {

// A lesson text longer than this is refused rather than read (a 100,000-line lesson is 3 MB).
inline constexpr std::uint64_t kMostLessonTextBytes = std::uint64_t{64} << 20;

// The decoded (GB18030) text of the lesson text file at `path` as `bytes`, or why it cannot be
// read. A text without a byte-order mark is read in `encoding`.
FileRead ReadLessonText(FileSystem& files, std::string_view path,
                        TextEncoding encoding = TextEncoding::kAutomatic);

// The lines of a text: CR LF, a lone LF and a lone CR each end a line and are not part of it; a
// last line without a break is read too.
std::vector<std::string_view> SplitLessonLines(std::string_view text);

}  // namespace vellumo
