#include "tests/support/fake_file_system.h"

#include "platform/name_list_search.h"

namespace vellumo {

std::unique_ptr<FileSearch> FakeFileSystem::StartSearch(std::string_view) {
  return std::make_unique<NameListSearch>(std::vector<std::string>{});
}

std::optional<std::string> FakeFileSystem::ReadWholeFile(std::string_view path) {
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
