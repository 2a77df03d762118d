/*
 * Lists the recordings under a root folder and turns a relative path from a request into a real
 * file there. Both ways pass through RealPathInside, which follows links and compares the result
 * with the root's own real path. Nothing is cached: each call reads the disk again, so changes to
 * the folders show at the next call.
 */
#include "server/lesson_shelf.h"

#include <algorithm>

#include "lesson/lesson_paths.h"
#include "platform/host_file_system.h"
#include "platform/name_order.h"

namespace vellumo::server {
namespace {

namespace fs = std::filesystem;

// The real place `path` reaches, links followed, when it lies inside `realRoot` (itself a real
// path): a link on the shelf to a folder or file elsewhere reaches nothing, so what is listed and
// what is served are the same files.
std::optional<fs::path> RealPathInside(const fs::path& realRoot, const fs::path& path) {
  std::error_code error;
  const fs::path real = fs::canonical(path, error);
  // canonical fails for a path that does not exist. An empty root, which RealRoot gives on
  // failure, has no parts to compare and would otherwise let every path through.
  if (error || realRoot.empty()) return std::nullopt;
  // Compared part by part, not as text, so the root /srv/shelf does not admit /srv/shelf2/a. The
  // root itself counts as inside.
  const auto [rootEnd, realAt] =
      std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  if (rootEnd != realRoot.end()) return std::nullopt;
  return real;
}

bool IsFileInside(const fs::path& realRoot, const fs::path& path) {
  const std::optional<fs::path> real = RealPathInside(realRoot, path);
  std::error_code error;
  return real && fs::is_regular_file(*real, error);
}

fs::path RealRoot(const fs::path& root) {
  std::error_code error;
  fs::path real = fs::canonical(root, error);
  return error ? fs::path() : real;
}

// The names of the regular files in `folder` that lie inside the shelf, in counting order.
std::vector<std::string> FilesIn(const fs::path& realRoot, const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an end iterator, and so an empty list.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (IsFileInside(realRoot, entry.path())) names.push_back(entry.path().filename().string());
  }
  SortInNameOrder(names);
  return names;
}

void ListLessons(const fs::path& realRoot, const fs::path& folder, const std::string& prefix,
                 std::vector<std::string>& lessons, int depth) {
  // The root is depth 0, so recordings up to eight folders down are listed. The bound also ends
  // the descent should a link inside the shelf lead back to a folder above it.
  if (depth > 8) return;
  for (const std::string& name : FilesIn(realRoot, folder)) {
    if (IsRecordingName(name)) lessons.push_back(prefix + name);
  }
  for (const std::string& sub : ListSubfolders(folder)) {
    if (!RealPathInside(realRoot, folder / sub)) continue;
    ListLessons(realRoot, folder / sub, prefix + sub + "/", lessons, depth + 1);
  }
}

}  // namespace

LessonShelf::LessonShelf(fs::path root) : root_(std::move(root)) {}

std::vector<std::string> LessonShelf::Lessons() const {
  std::vector<std::string> lessons;
  ListLessons(RealRoot(root_), root_, "", lessons, 0);
  return lessons;
}

bool LessonShelf::HasLesson(std::string_view lesson) const {
  const std::optional<fs::path> file = FileAt(lesson);
  // FileAt has followed links by now, so the name tested is that of the file reached, not the one
  // asked for.
  return file && IsRecordingName(file->filename().string());
}

std::vector<std::string> LessonShelf::FilesOf(std::string_view lesson) const {
  if (!HasLesson(lesson)) return {};
  const std::string path(lesson);
  const std::size_t slash = path.rfind('/');
  // For "Book 1/Lesson 1.mp3" the folder is "Book 1/", the name "Lesson 1.mp3" and the stem
  // "Lesson 1". The folder keeps its slash so that names can be appended to it directly.
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  const std::string stem = name.substr(0, name.rfind('.'));
  const fs::path realRoot = RealRoot(root_);
  std::vector<std::string> files{path};
  for (const std::string& other : FilesIn(realRoot, root_ / folder)) {
    const std::string extension = other.substr(other.rfind('.') + 1);
    // The dot after the stem keeps "Lesson 10.txt" from counting as a text of "Lesson 1", while
    // "Lesson 1.en.srt" does count. The extension must be in lower case.
    if (other != name && other.rfind(stem + ".", 0) == 0 &&
        (extension == "lrc" || extension == "txt" || extension == "srt" || extension == "vtt")) {
      files.push_back(folder + other);
    }
  }
  if (RealPathInside(realRoot, root_ / folder / stem)) {
    // Every regular file in this folder is listed, whatever its extension.
    for (const std::string& picture : FilesIn(realRoot, root_ / folder / stem)) {
      files.push_back(folder + stem + "/" + picture);
    }
  }
  return files;
}

std::optional<fs::path> LessonShelf::FileAt(std::string_view relative) const {
  return FileInside(root_, relative);
}

// Checks the path twice: first its text, part by part, before the disk is touched, then the real
// place it reaches, since a harmless-looking part can still be a link leading out.
std::optional<fs::path> FileInside(const fs::path& root, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    return std::nullopt;
  }
  fs::path path = root;
  for (std::string_view rest = relative; !rest.empty();) {
    const std::size_t end = rest.find('/');
    const std::string_view part = rest.substr(0, end);
    // A leading '/' or a double one shows up as an empty part, so an absolute path is refused here
    // too.
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    path /= std::string(part);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    // Without this the loop would simply end, and "Lesson 1.mp3/" would name the same file as
    // "Lesson 1.mp3".
    if (rest.empty()) return std::nullopt;  // a trailing '/'
  }
  const fs::path realRoot = RealRoot(root);
  // Folders are refused as well, since only a regular file passes. The caller gets the path with
  // links resolved, not the joined one.
  if (!IsFileInside(realRoot, path)) return std::nullopt;
  return RealPathInside(realRoot, path);
}

}  // namespace vellumo::server
