// An in-memory file system: paths are plain texts, matched exactly.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vellumo {

class FakeFileSystem : public FileSystem {
 public:
  void AddFile(std::string path, std::string bytes) { files_[std::move(path)] = std::move(bytes); }
  void RemoveFile(const std::string& path) { files_.erase(path); }
  // What a search for `pattern` gives, in order.
  void SetSearchResult(std::string pattern, std::vector<std::string> names) {
    searches_[std::move(pattern)] = std::move(names);
  }

  std::unique_ptr<FileSearch> StartSearch(std::string_view pattern) override;
  std::optional<std::string> ReadWholeFile(std::string_view path) override;
  bool CanOpenForReading(std::string_view path) override;
  bool FileExists(std::string_view path) override;

  std::vector<std::string> searchedPatterns;
  std::vector<std::string> readPaths;

 private:
  std::map<std::string, std::string, std::less<>> files_;
  std::map<std::string, std::vector<std::string>, std::less<>> searches_;
};

}  // namespace vellumo
