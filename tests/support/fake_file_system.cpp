/*
 * Answers searches, reads and stamps from the maps that AddFile fills, without touching the disk.
 * A search gathers its names when it starts, so files added later do not appear in it. Reading is
 * the one operation counted; existence checks and stamps leave the count alone.
 */
#include "tests/support/fake_file_system.h"

#include <cctype>

#include "platform/name_list_search.h"

namespace vellumo {

// A pattern "FOLDER\\*.EXT" (or "FOLDER/*.EXT") finds the files added right in FOLDER whose names
// end in .EXT, in any case.
std::unique_ptr<FileSearch> FakeFileSystem::StartSearch(std::string_view pattern) {
  std::vector<std::string> names;
  const std::size_t star = pattern.find_last_of("\\/");
  // The star must directly follow the last separator; other patterns give a search with no names,
  // not a null pointer.
  if (star != std::string_view::npos && pattern.substr(star + 1).starts_with('*')) {
    // The separator stays in the folder, so "/a/" does not match "/ab/x.txt".
    const std::string_view folder = pattern.substr(0, star + 1);
    const std::string_view ending = pattern.substr(star + 2);
    const auto lower = [](std::string_view text) {
      std::string lowered(text);
      // std::tolower is undefined for negative values other than EOF, which bytes above 127 can be
      // where char is signed.
      for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lowered;
    };
    for (const auto& [path, bytes] : files_) {
      if (!std::string_view(path).starts_with(folder)) continue;
      const std::string_view name = std::string_view(path).substr(folder.size());
      if (name.find_first_of("\\/") == std::string_view::npos &&
          lower(name).ends_with(lower(ending))) {
        names.emplace_back(name);
      }
    }
  }
  return std::make_unique<NameListSearch>(std::move(names));
}

FileRead FakeFileSystem::ReadFile(std::string_view path, std::uint64_t mostBytes) {
  // Counted before the lookup, so missing and too large files count too.
  ++reads;
  const auto found = files_.find(path);
  if (found == files_.end()) return {std::nullopt, ReadFailure::kMissing};
  // A file of exactly mostBytes bytes is still read.
  if (found->second.size() > mostBytes) return {std::nullopt, ReadFailure::kTooLarge};
  return {found->second, ReadFailure::kNone};
}

bool FakeFileSystem::CanOpenForReading(std::string_view path) {
  return files_.contains(path);
}

bool FakeFileSystem::FileExists(std::string_view path) {
  return files_.contains(path);
}

std::optional<std::string> FakeFileSystem::FileStamp(std::string_view path) {
  const auto found = stamps_.find(path);
  if (found == stamps_.end()) return std::nullopt;
  // Five bytes added as the third file give "5@3"; adding the same bytes again changes the stamp.
  // AddFile fills both maps, so a path with a stamp has its bytes.
  return std::to_string(files_.find(path)->second.size()) + "@" + std::to_string(found->second);
}

}  // namespace vellumo
