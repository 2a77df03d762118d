// The file system as the program sees it. Paths are texts in the Windows form the program builds
// ("D:\Book1" + "\" + "Unit3.mp3", "...\Unit3/1.jpg"); an implementation gives them that meaning on
// its host. Nothing here writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

// A wildcard search in progress, giving matching file names (without folder) one at a time.
class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // The next name found, or the empty text when there is none left.
  virtual std::string NextName() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Searches for files matching `pattern`, a folder then a name with "*" and "?" wildcards.
  virtual std::unique_ptr<FileSearch> StartSearch(std::string_view pattern) = 0;
  // The whole file, or nullopt when it is missing or cannot be read.
  virtual std::optional<std::string> ReadWholeFile(std::string_view path) = 0;
  // Whether the file can be opened for reading (it is closed again at once).
  virtual bool CanOpenForReading(std::string_view path) = 0;
  virtual bool FileExists(std::string_view path) = 0;
  // A text that changes when the file is written again (its size and time of last writing), or
  // nullopt when it is missing: what a cache of something made from the file is kept by.
  virtual std::optional<std::string> FileStamp(std::string_view path) = 0;
};

}  // namespace vellumo
