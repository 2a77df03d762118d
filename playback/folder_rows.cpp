/*
 * Builds the folder box's rows from a path by climbing to its root and then listing the steps in
 * reverse. SubfolderRows counts those same rows to find its indent, so both must be given the same
 * folder.
 */
#include "playback/folder_rows.h"

#include <filesystem>

#include "platform/host_path.h"
#include "platform/text_codec.h"

namespace vellumo {
namespace fs = std::filesystem;

std::string CleanFolder(std::string_view folder) {
  std::error_code error;
  fs::path clean = fs::absolute(HostPathFromBytes(folder), error).lexically_normal();
  // The normal form of "/a/b/" ends in a separator and so has no file name; its parent path is the
  // same folder without it. A root keeps its separator.
  if (!clean.has_filename() && clean.has_parent_path() && clean != clean.root_path()) {
    clean = clean.parent_path();  // "/a/b/" is "/a/b"
  }
  return BytesFromHostPath(clean);
}

std::vector<FolderRow> PathRows(std::string_view folder) {
  std::vector<fs::path> down;  // the current folder first, up to its root
  for (fs::path at = HostPathFromBytes(folder);; at = at.parent_path()) {
    down.push_back(at);
    // Tested after the push so that the root gets a row too. A root is its own parent, so climbing
    // on would never end.
    if (at == at.root_path() || !at.has_relative_path() || at.parent_path() == at) break;
  }
  std::vector<FolderRow> rows;
  rows.reserve(down.size());
  for (auto at = down.rbegin(); at != down.rend(); ++at) {
    const bool root = !at->has_relative_path();
    const std::string bytes = BytesFromHostPath(*at);
    rows.push_back(
        {bytes, root ? NameForDisplay(bytes) : NameForDisplay(BytesFromHostPath(at->filename())),
         static_cast<int>(rows.size()), true});
  }
  return rows;
}

std::vector<FolderRow> SubfolderRows(std::string_view folder,
                                     const std::vector<std::string>& subfolders) {
  const fs::path here = HostPathFromBytes(folder);
  // The rows down to "/a/b" have depths 0, 1 and 2, so their count, 3, is the depth of its
  // subfolders.
  const int depth = static_cast<int>(PathRows(folder).size());
  std::vector<FolderRow> rows;
  rows.reserve(subfolders.size());
  for (const std::string& name : subfolders) {
    rows.push_back(
        {BytesFromHostPath(here / HostPathFromBytes(name)), NameForDisplay(name), depth, false});
  }
  return rows;
}

}  // namespace vellumo
