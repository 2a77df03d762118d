// An in-memory file system: paths are plain texts, matched exactly; a search finds the files right
// in a folder by their ending.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vellumo {

class FakeFileSystem : public FileSystem {
 public:
  void AddFile(std::string path, std::string bytes) {
    stamps_[path] = ++writes_;
    files_[std::move(path)] = std::move(bytes);
  }

  std::unique_ptr<FileSearch> StartSearch(std::string_view pattern) override;
  FileRead ReadFile(std::string_view path, std::uint64_t mostBytes) override;
  bool CanOpenForReading(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  std::optional<std::string> FileStamp(std::string_view path) override;

  int reads = 0;  // whole files read, found or not

 private:
  std::map<std::string, std::string, std::less<>> files_;
  std::map<std::string, int, std::less<>> stamps_;  // the count of files added when it was
  int writes_ = 0;
};

}  // namespace vellumo
