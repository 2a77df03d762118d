// The shelf of lesson folders the school puts on the server: the lessons listed as the desktop's
// folder box finds them, and a file of it found only inside the shelf, whatever the request's
// path says.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo::server {

class LessonShelf {
 public:
  explicit LessonShelf(std::filesystem::path root);
  // Every recording on the shelf, by its path there ("Book 1/Unit 2/Lesson 1.mp3"), folders and
  // lessons in counting order.
  std::vector<std::string> Lessons() const;
  bool HasLesson(std::string_view lesson) const;
  // A lesson's files, by their paths on the shelf: its recording, the texts of the same name
  // beside it, and the pictures in the folder of its name.
  std::vector<std::string> FilesOf(std::string_view lesson) const;
  // The file at `relative` (as a request names it, '/' between parts) when it is a file inside
  // the shelf: no part may be empty, "." or "..", and the file it reaches, links followed, must
  // lie inside the shelf.
  std::optional<std::filesystem::path> FileAt(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// The same rule for any folder the server serves from.
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root,
                                                std::string_view relative);

}  // namespace vellumo::server
