/*
 * Resolves the program's path texts to host paths and serves folder listings, name searches, reads
 * and file stamps from them. A path text is split into a root and pieces, and each piece is looked
 * up on the disk inside the folder found so far. The methods of HostFileSystem resolve first and
 * then work on the host path, keeping nothing between calls. Failed lookups come back as an empty
 * list, false, nullopt or a failure code.
 */
#include "platform/host_file_system.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/host_path.h"
#include "platform/name_list_search.h"
#include "platform/name_order.h"

namespace vellumo {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The entry of `folder` named `name`, as written when it exists so, otherwise ignoring case.
fs::path ChildIgnoringCase(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / HostPathFromBytes(name);
  std::error_code error;
  // "." and ".." go through as they are, since a directory listing never contains them. An exact
  // match wins before the slower scan of the folder.
  if (name == "." || name == ".." || fs::exists(exact, error)) return exact;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    if (EqualIgnoringAsciiCase(BytesFromHostPath(it->path().filename()), name))
      return folder / it->path().filename();
  }
  // With no match the name stays as asked, so the caller still gets a path, and its own check then
  // finds nothing there.
  return exact;
}

std::vector<std::string_view> PathPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsSeparator(text[pos])) ++pos;
    std::size_t end = pos;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end > pos) pieces.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return pieces;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

fs::path ResolveHostPath(std::string_view pathText) {
  std::string_view rest;
  fs::path resolved = RootOfPathText(pathText, rest);
  for (std::string_view piece : PathPieces(rest)) resolved = ChildIgnoringCase(resolved, piece);
  return resolved;
}

std::vector<std::string> ListSubfolders(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from the loop's `error`, so that one entry that cannot be examined is skipped and
    // does not end the listing.
    std::error_code notAFolder;
    if (IsHiddenEntry(*it) || !it->is_directory(notAFolder)) continue;
    names.push_back(BytesFromHostPath(it->path().filename()));
  }
  SortInNameOrder(names);
  return names;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Greedy match with backtracking to the last "*": linear enough for file names.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  // For "abab" against "*ab", the star first takes nothing and "ab" matches at 0, but the pattern
  // is used up with two bytes left. The star is then widened to one byte, which fails at "b", and
  // to two, where the last "ab" ends both texts. Only the latest star is ever widened.
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over match an empty run, so "a*" accepts "a"; anything else left in the pattern is
  // a failure.
  return p == pattern.size();
}

std::unique_ptr<FileSearch> HostFileSystem::StartSearch(std::string_view pattern) {
  std::size_t lastSeparator = pattern.find_last_of("\\/");
  // The separator stays with the folder part: "\*.txt" searches "\" and not an empty text, while
  // "*.txt" searches the current folder.
  const std::string_view folderText = lastSeparator == std::string_view::npos
                                          ? std::string_view(".")
                                          : pattern.substr(0, lastSeparator + 1);
  const std::string_view namePattern =
      lastSeparator == std::string_view::npos ? pattern : pattern.substr(lastSeparator + 1);

  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(ResolveHostPath(folderText), error), end; !error && it != end;
       it.increment(error)) {
    std::string name = BytesFromHostPath(it->path().filename());
    if (IsHiddenEntry(*it) || !MatchesWildcard(name, namePattern)) continue;
    if (!IsRegularFile(it->path())) continue;
    names.push_back(std::move(name));
  }
  SortInNameOrder(names);
  return std::make_unique<NameListSearch>(std::move(names));
}

FileRead HostFileSystem::ReadFile(std::string_view path, std::uint64_t mostBytes) {
  const fs::path hostPath = ResolveHostPath(path);
  std::error_code error;
  if (!IsRegularFile(hostPath)) {
    return {std::nullopt,
            fs::exists(hostPath, error) ? ReadFailure::kUnreadable : ReadFailure::kMissing};
  }
  const std::uintmax_t expected = fs::file_size(hostPath, error);
  // Checked before memory is taken for the text; a file of exactly `mostBytes` is still accepted.
  if (!error && expected > mostBytes) return {std::nullopt, ReadFailure::kTooLarge};
  std::ifstream file(hostPath, std::ios::binary);
  if (!file) return {std::nullopt, ReadFailure::kUnreadable};
  // Straight into the text at its full size: a lesson text can be tens of megabytes.
  std::string bytes(error ? 0 : static_cast<std::size_t>(expected), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Cuts off the unread tail if the file shrank after its size was taken. When the size was not
  // known the text is empty here, and the loop below reads the whole file.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  // A file that grew since its size was taken is read to its end, within the bound.
  char block[1 << 16];
  // The last block is usually short, which makes the read fail although it delivered bytes; the
  // count keeps that block from being lost.
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > mostBytes) return {std::nullopt, ReadFailure::kTooLarge};
  }
  if (file.bad()) return {std::nullopt, ReadFailure::kUnreadable};
  return {std::move(bytes), ReadFailure::kNone};
}

bool HostFileSystem::CanOpenForReading(std::string_view path) {
  const fs::path hostPath = ResolveHostPath(path);
  if (!IsRegularFile(hostPath)) return false;
  std::ifstream file(hostPath, std::ios::binary);
  return file.is_open();
}

bool HostFileSystem::FileExists(std::string_view path) {
  return IsRegularFile(ResolveHostPath(path));
}

// Size and write time go in together, so a rewrite that leaves the size alone still changes the
// stamp once the time differs.
std::optional<std::string> HostFileSystem::FileStamp(std::string_view path) {
  const fs::path hostPath = ResolveHostPath(path);
  std::error_code error;
  const auto size = fs::file_size(hostPath, error);
  if (error) return std::nullopt;
  const auto written = fs::last_write_time(hostPath, error);
  if (error) return std::nullopt;
  // The clock's count may be wider than any integer to_string takes (libc++ counts in 128 bits).
  return std::to_string(size) + "@" +
         std::to_string(static_cast<long long>(written.time_since_epoch().count()));
}

}  // namespace vellumo
