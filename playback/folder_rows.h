// The folder box's rows, as a classic folder list shows them: the root and every folder down to
// the current one, each a level deeper than the one above and drawn open, the current one marked;
// under it, one level deeper still, its subfolders. A double-click on a row opens its folder, so
// the learner always sees where the listed folder is and can climb to any folder above it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct FolderRow {
  std::string folder;  // the folder the row opens: a host path's bytes
  std::string text;    // what the row shows: the folder's name (a root: its path), as UTF-8
  int depth = 0;       // how many levels the row is indented
  bool open = false;   // the current folder or one above it
};

// `folder` made absolute and clean ("/a/b/../c/" is "/a/c"), as a host path's bytes.
std::string CleanFolder(std::string_view folder);

// The rows from the root down to `folder` (a clean folder, as CleanFolder gives it); the current
// folder's row is the last.
std::vector<FolderRow> PathRows(std::string_view folder);

// The rows of `subfolders` (names, as the file system gives them) of `folder`, under its path rows.
std::vector<FolderRow> SubfolderRows(std::string_view folder,
                                     const std::vector<std::string>& subfolders);

}  // namespace vellumo
