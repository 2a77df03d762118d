#include "tests/support/fake_file_system.h"

#include "platform/name_list_search.h"

namespace vellumo {

std::unique_ptr<FileSearch> FakeFileSystem::StartSearch(std::string_view pattern) {
  searchedPatterns.emplace_back(pattern);
  const auto found = searches_.find(pattern);
  return std::make_unique<NameListSearch>(found != searches_.end() ? found->second
                                                                   : std::vector<std::string>{});
}

std::optional<std::string> FakeFileSystem::ReadWholeFile(std::string_view path) {
  readPaths.emplace_back(path);
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

bool FakeFileSystem::CanOpenForReading(std::string_view path) {
  return files_.contains(path);
}

bool FakeFileSystem::FileExists(std::string_view path) {
  return files_.contains(path);
}

}  // namespace vellumo
