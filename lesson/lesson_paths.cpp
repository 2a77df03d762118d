#include "lesson/lesson_paths.h"

namespace vellumo {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mp3"

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += '\\';
  path += name;
  return path;
}

}  // namespace

std::string LessonName(std::string_view entry) {
  return std::string(
      entry.substr(0, entry.size() >= kExtensionLength ? entry.size() - kExtensionLength : 0));
}

std::string RecordingPath(std::string_view folder, std::string_view entry) {
  return Join(folder, entry);
}

std::string LessonTextName(std::string_view entry) {
  return LessonName(entry) + ".lrc";
}

std::string LessonTextPath(std::string_view folder, std::string_view entry) {
  return Join(folder, LessonTextName(entry));
}

std::string PagePicturePath(std::string_view folder, std::string_view entry,
                            std::string_view page) {
  return Join(folder, LessonName(entry)) + "/" + std::string(page) + ".jpg";
}

}  // namespace vellumo
