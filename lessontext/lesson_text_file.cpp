#include "lessontext/lesson_text_file.h"

#include "lessontext/lesson_text_decoding.h"
#include "platform/file_system.h"

namespace vellumo {

std::optional<std::string> ReadLessonText(FileSystem& files, std::string_view path) {
  std::optional<std::string> bytes = files.ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return DecodeLessonText(*bytes);
}

std::vector<std::string_view> SplitLessonLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t brk = text.find_first_of("\r\n", start);
    if (brk == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, brk - start));
    start = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace vellumo
