/*
 * Checks the rows that show a folder as a tree: PathRows gives one open row for each level from
 * the root to the current folder, and SubfolderRows gives closed rows one level below it. Plain
 * reduces both to comparable rows. The constants exist in a Windows and a POSIX form, so the same
 * tests run with either kind of root and separator.
 */
#include "playback/folder_rows.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct Row {
  std::string folder;
  std::string text;
  int depth;
  bool open;
  // The defaulted comparison goes through all four members and is what lets whole vectors of rows
  // be compared.
  bool operator==(const Row&) const = default;
};

std::vector<Row> Plain(const std::vector<FolderRow>& rows) {
  std::vector<Row> plain;
  for (const FolderRow& row : rows) plain.push_back({row.folder, row.text, row.depth, row.open});
  return plain;
}

#ifdef _WIN32
constexpr const char* kRoot = "C:\\";
constexpr const char* kBook = "C:\\课本\\Book1";
// Cleaning drops "." and the trailing separator, and "Unit/.." cancels itself out, which leaves
// kBook.
constexpr const char* kBookSpelledLoosely = "C:/课本/./Unit/../Book1/";
constexpr const char* kUnit = "C:\\课本\\Book1\\第二课";
const std::vector<Row> kBookPath = {
    {"C:\\", "C:\\", 0, true}, {"C:\\课本", "课本", 1, true}, {kBook, "Book1", 2, true}};
#else
constexpr const char* kRoot = "/";
constexpr const char* kBook = "/home/课本/Book1";
constexpr const char* kBookSpelledLoosely = "/home//课本/./Unit/../Book1/";
constexpr const char* kUnit = "/home/课本/Book1/第二课";
const std::vector<Row> kBookPath = {{"/", "/", 0, true},
                                    {"/home", "home", 1, true},
                                    {"/home/课本", "课本", 2, true},
                                    {kBook, "Book1", 3, true}};
#endif

TEST(FolderRows, TheRootDownToTheCurrentFolderEachALevelDeeperThenItsSubfolders) {
  EXPECT_EQ(Plain(PathRows(kBook)), kBookPath);
  EXPECT_EQ(Plain(PathRows(kRoot)), (std::vector<Row>{{kRoot, kRoot, 0, true}}));

  // Depth counts from 0, so the current folder is at size - 1 and its subfolders at size: 3 with
  // the Windows path, 4 with the other.
  const int under = static_cast<int>(kBookPath.size());
  // The rows keep the order in which the names are given; nothing is sorted here.
  EXPECT_EQ(Plain(SubfolderRows(kBook, {"第二课", "Audio"})),
            (std::vector<Row>{{kUnit, "第二课", under, false},
                              {std::string(kBook) + (kRoot[0] == '/' ? "/" : "\\") + "Audio",
                               "Audio", under, false}}));
  // The root already ends in a separator, so no second one may be put before the name.
  EXPECT_EQ(Plain(SubfolderRows(kRoot, {"Audio"})),
            (std::vector<Row>{{std::string(kRoot) + "Audio", "Audio", 1, false}}));
}

TEST(FolderRows, AFolderIsCleanedBeforeItIsShown) {
  EXPECT_EQ(CleanFolder(kBookSpelledLoosely), kBook);
  EXPECT_EQ(CleanFolder(kRoot), kRoot);
}

#ifndef _WIN32
TEST(FolderRows, AFolderNamedInGbkShowsItsName) {
  // 课本 in GBK, as a lesson pack unpacked on Linux from a Windows archive names it.
  const std::vector<FolderRow> rows = PathRows("/home/\xBF\xCE\xB1\xBE");
  // Stops the test here if the count is wrong, since rows[2] below would then be out of range.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].text, "课本");
  // Only the shown text is converted to UTF-8. The path keeps its GBK bytes, because those are the
  // folder's name on disk.
  EXPECT_EQ(rows[2].folder, "/home/\xBF\xCE\xB1\xBE");
}
#endif

}  // namespace
}  // namespace vellumo
