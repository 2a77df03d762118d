/*
 * Reads a lesson text file and brings it to GB18030, and cuts a text into lines in one pass. The
 * lines are views into the caller's text, which must outlive them.
 */
#include "lessontext/lesson_text_file.h"

#include "lessontext/lesson_text_decoding.h"
#include "platform/file_system.h"

namespace vellumo {

FileRead ReadLessonText(FileSystem& files, std::string_view path, TextEncoding encoding) {
  FileRead read = files.ReadFile(path, kMostLessonTextBytes);
  if (read.bytes) read.bytes = DecodeLessonText(std::move(*read.bytes), encoding);
  return read;
}

std::vector<std::string_view> SplitLessonLines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 32);  // about a line per short sentence: few reallocations
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  for (const char* at = start; at != end; ++at) {
    if (*at != '\r' && *at != '\n') continue;
    lines.emplace_back(start, static_cast<std::size_t>(at - start));
    // CR LF is one break: stepping over the LF here keeps it from yielding an extra empty line.
    if (*at == '\r' && at + 1 != end && at[1] == '\n') ++at;
    start = at + 1;
  }
  if (start != end) lines.emplace_back(start, static_cast<std::size_t>(end - start));
  return lines;
}

}  // namespace vellumo
