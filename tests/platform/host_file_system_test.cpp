/*
 * Runs the host file system against real temporary folders. Paths are passed as texts that mix
 * both separators and differ in case from the names on disk, and still have to reach the right
 * file. Searches, reads and folder lists are each tried with things that must be left out or
 * refused: folders named like files, missing paths, files over a size bound. The wildcard match is
 * also checked by itself, with no disk involved.
 */
#include "platform/host_file_system.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/chinese_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// Collects the names in the order the search gives them, so callers check the order too. An empty
// name marks the end of the search.
std::vector<std::string> SearchAll(FileSystem& files, const std::string& pattern) {
  std::vector<std::string> names;
  const auto search = files.StartSearch(pattern);
  for (std::string name = search->NextName(); !name.empty(); name = search->NextName()) {
    names.push_back(name);
  }
  return names;
}

class HostFileSystemTest : public testing::Test {
 protected:
  // Besides two real matches this sets out near misses for *.mp3: a longer extension, a name with
  // a leading dot, and a folder called x.mp3. b.MP3 is written before a.mp3, so the expected order
  // is not the order of creation.
  void SetUp() override {
    folder.Write("b.MP3", "b");
    folder.Write("a.mp3", "a");
    folder.Write("c.mp3.bak", "c");
    folder.Write(".hidden.mp3", "h");
    folder.MakeFolder("x.mp3");
    folder.Write("Unit3/1.jpg", "page one");
  }

  TempFolder folder;
  HostFileSystem files;
};

TEST_F(HostFileSystemTest, SearchListsMatchingFilesIgnoringCase) {
  const std::vector<std::string> expected = {"a.mp3", "b.MP3"};
  EXPECT_EQ(SearchAll(files, folder.Text() + "\\*.mp3"), expected);
  // A drive root's folder text already ends in a separator: the doubled one counts as one.
  EXPECT_EQ(SearchAll(files, folder.Text() + "\\\\*.mp3"), expected);
  EXPECT_EQ(SearchAll(files, folder.Text() + "/*.MP3"), expected);
  // A missing folder still has to give a search object, whose first name is empty: SearchAll uses
  // the result without checking it for null.
  EXPECT_TRUE(SearchAll(files, folder.Text() + "\\nowhere\\*.mp3").empty());
}

TEST_F(HostFileSystemTest, ReadsPathTextsWithEitherSeparator) {
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\Unit3/1.jpg"), "page one");
  // The folder on disk is Unit3 and the file 1.jpg, so both parts of the path have to be matched
  // without regard to case, even where the disk's own names are case-sensitive.
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\\\unit3\\1.JPG"), "page one");
  EXPECT_TRUE(files.FileExists(folder.Text() + "/UNIT3//1.jpg"));
  EXPECT_TRUE(files.CanOpenForReading(folder.Text() + "\\a.MP3"));
}

TEST_F(HostFileSystemTest, MissingFilesAndFoldersGiveNothing) {
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\Unit3/2.jpg"), std::nullopt);
  // A folder gives no value, which keeps it apart from an empty file, whose content would be an
  // empty string.
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\Unit3"), std::nullopt);
  EXPECT_FALSE(files.FileExists(folder.Text() + "\\Unit3"));
  EXPECT_FALSE(files.FileExists(folder.Text() + "\\x.mp3"));
  EXPECT_FALSE(files.CanOpenForReading(folder.Text() + "\\Unit3.lrc"));
}

// A read that fails says why; a file longer than the reader's bound is refused whole.
TEST_F(HostFileSystemTest, AFailedReadSaysWhyAndTheBoundIsKept) {
  const auto read = [&](const std::string& name, std::uint64_t most) {
    return files.ReadFile(folder.Text() + "\\" + name, most);
  };
  EXPECT_EQ(read("nowhere.lrc", 100).failure, ReadFailure::kMissing);
  EXPECT_EQ(read("Unit3", 100).failure, ReadFailure::kUnreadable);
  // "page one" is 8 bytes long: a bound of 7 refuses it and leaves the bytes unset instead of
  // cutting them short, while a bound of exactly 8 lets it through.
  EXPECT_EQ(read("Unit3/1.jpg", 7).failure, ReadFailure::kTooLarge);
  EXPECT_EQ(read("Unit3/1.jpg", 7).bytes, std::nullopt);
  const FileRead whole = read("Unit3/1.jpg", 8);
  EXPECT_EQ(whole.bytes, "page one");
  EXPECT_EQ(whole.failure, ReadFailure::kNone);
  EXPECT_STREQ(ReadFailureText(ReadFailure::kTooLarge), "文件太大");
}

struct WildcardCase {
  const char* name;
  std::string text;
  std::string pattern;
  bool matches;
};

void PrintTo(const WildcardCase& row, std::ostream* out) {
  *out << row.name;
}

class WildcardTest : public testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, Matches) {
  EXPECT_EQ(MatchesWildcard(GetParam().text, GetParam().pattern), GetParam().matches);
}

// In Backtracks the star first could stop before the earlier ".mp3", which leaves text over; it
// has to stretch to take "a.mp3" so that the pattern ends with the text. A question mark takes
// exactly one character, whereas a star may take none.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardTest,
                         testing::Values(WildcardCase{"Star", "Unit3.mp3", "*.mp3", true},
                                         WildcardCase{"Case", "UNIT3.MP3", "*.mp3", true},
                                         WildcardCase{"LongerExtension", "c.mp3.bak", "*.mp3",
                                                      false},
                                         WildcardCase{"Backtracks", "a.mp3.mp3", "*.mp3", true},
                                         WildcardCase{"Question", "a1.mp3", "a?.mp3", true},
                                         WildcardCase{"QuestionNeedsOne", "a.mp3", "a?.mp3", false},
                                         WildcardCase{"OnlyStar", "", "*", true}),
                         CaseName());

TEST(ListSubfolders, GivesFoldersByTheirBytesInNameOrder) {
  TempFolder folder;
  folder.MakeFolder("beta");
  folder.MakeFolder("Alpha");
  folder.MakeFolder(kChineseName);
  folder.Write("file.mp3", "not a folder");
#ifdef _WIN32
  const std::vector<std::string> expected = {"Alpha", "beta", kChineseName};
#else
  // Off Windows a folder with a leading dot is left out and a link to a folder is listed under its
  // own name. The link "loop" points to itself, so it cannot be resolved; it has to be skipped
  // without spoiling the rest of the list.
  folder.MakeFolder(".hidden");
  std::filesystem::create_directory_symlink(folder.Path() / "beta", folder.Path() / "gamma");
  std::filesystem::create_directory_symlink(folder.Path() / "loop", folder.Path() / "loop");
  const std::vector<std::string> expected = {"Alpha", "beta", "gamma", kChineseName};
#endif
  EXPECT_EQ(ListSubfolders(folder.Path()), expected);
  EXPECT_TRUE(ListSubfolders(folder.Path() / "missing").empty());
}

TEST(HostFileSystem, NamesInAnotherEncodingAreFoundAndReadByTheirBytes) {
  TempFolder folder;
  const std::string& name = kChineseName;
  folder.Write(name + ".mp3", "mp3");
  folder.Write(name + ".lrc", "[00:01.00]Hi");
  folder.Write(name + "/1.jpg", "page one");
  HostFileSystem files;
  // The name has to come back from the search with the same bytes it was written with, since a
  // caller builds the paths of the text and the pages from it.
  EXPECT_EQ(SearchAll(files, folder.Text() + "\\*.mp3"), std::vector<std::string>{name + ".mp3"});
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\" + name + ".lrc"), "[00:01.00]Hi");
  EXPECT_EQ(files.ReadWholeFile(folder.Text() + "\\" + name + "/1.jpg"), "page one");
}

}  // namespace
}  // namespace vellumo
