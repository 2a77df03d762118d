#include "server/lesson_shelf.h"

#include <algorithm>

#include "lesson/lesson_paths.h"
#include "platform/host_file_system.h"
#include "platform/name_order.h"

namespace vellumo::server {
namespace {

void ListLessons(const std::filesystem::path& folder, const std::string& prefix,
                 std::vector<std::string>& lessons, int depth) {
  if (depth > 8) return;
  std::error_code error;
  std::vector<std::string> recordings;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsRecordingName(name)) recordings.push_back(name);
  }
  SortInNameOrder(recordings);
  for (const std::string& name : recordings) lessons.push_back(prefix + name);
  for (const std::string& sub : ListSubfolders(folder)) {
    ListLessons(folder / sub, prefix + sub + "/", lessons, depth + 1);
  }
}

}  // namespace

LessonShelf::LessonShelf(std::filesystem::path root) : root_(std::move(root)) {}

std::vector<std::string> LessonShelf::Lessons() const {
  std::vector<std::string> lessons;
  ListLessons(root_, "", lessons, 0);
  return lessons;
}

bool LessonShelf::HasLesson(std::string_view lesson) const {
  const std::optional<std::filesystem::path> file = FileAt(lesson);
  return file && IsRecordingName(file->filename().string());
}

std::vector<std::string> LessonShelf::FilesOf(std::string_view lesson) const {
  if (!HasLesson(lesson)) return {};
  const std::string path(lesson);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  const std::string stem = name.substr(0, name.rfind('.'));
  std::vector<std::string> files{path};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / folder, error)) {
    const std::string other = entry.path().filename().string();
    const std::string extension = other.substr(other.rfind('.') + 1);
    if (entry.is_regular_file(error) && other != name && other.rfind(stem + ".", 0) == 0 &&
        (extension == "lrc" || extension == "txt" || extension == "srt" || extension == "vtt")) {
      files.push_back(folder + other);
    }
  }
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / folder / stem, error)) {
    if (entry.is_regular_file(error)) pictures.push_back(entry.path().filename().string());
  }
  SortInNameOrder(pictures);
  for (const std::string& picture : pictures) files.push_back(folder + stem + "/" + picture);
  return files;
}

std::optional<std::filesystem::path> LessonShelf::FileAt(std::string_view relative) const {
  return FileInside(root_, relative);
}

std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root,
                                                std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    return std::nullopt;
  }
  std::filesystem::path path = root;
  for (std::string_view rest = relative; !rest.empty();) {
    const std::size_t end = rest.find('/');
    const std::string_view part = rest.substr(0, end);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    path /= std::string(part);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    if (rest.empty()) return std::nullopt;  // a trailing '/'
  }
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  const std::filesystem::path base = std::filesystem::canonical(root, error);
  if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
  const auto [baseEnd, realAt] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  if (baseEnd != base.end()) return std::nullopt;
  return real;
}

}  // namespace vellumo::server
