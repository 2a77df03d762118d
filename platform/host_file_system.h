// The file system of the machine Vellumo runs on, reading the program's Windows-style path texts:
// "\" and "/" both separate, runs of separators count as one, and a name that does not exist as
// written is looked up ignoring case.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vellumo {

// The host path a path text names.
std::filesystem::path ResolveHostPath(std::string_view pathText);

// The names (the file system's bytes) of the folders in `folder`, sorted ignoring case; hidden
// folders are left out, and an unreadable folder has none. Links to folders count as folders.
std::vector<std::string> ListSubfolders(const std::filesystem::path& folder);

// Whether `name` matches a pattern of "*" (any run) and "?" (any one byte), ignoring ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

class HostFileSystem : public FileSystem {
 public:
  // Names come sorted ignoring case, as a Windows folder search gives them; folders and hidden
  // files are not found.
  std::unique_ptr<FileSearch> StartSearch(std::string_view pattern) override;
  FileRead ReadFile(std::string_view path, std::uint64_t mostBytes) override;
  bool CanOpenForReading(std::string_view path) override;
  bool FileExists(std::string_view path) override;
  std::optional<std::string> FileStamp(std::string_view path) override;
};

}  // namespace vellumo
