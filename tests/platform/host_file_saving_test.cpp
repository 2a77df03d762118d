/*
 * Checks against real temporary folders how files are written to disk: saving over a lesson text
 * with a backup, caching, and keeping learner data. The tests write through the class under test,
 * then look at the folder directly, reading files back and counting entries so that a leftover
 * temporary file would show. A save or a keep that cannot be done is reported in the return value.
 */
#include "platform/host_file_saving.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/host_file_system.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

std::string Contents(const std::filesystem::path& path) {
  // Binary mode keeps "\r\n" as two bytes on Windows, where text mode would turn it into "\n".
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
  // Counts files and folders directly inside the folder, not deeper ones. The iterator throws if
  // the folder does not exist.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

TEST(HostFileSaving, ReplacesAFileKeepingTheOriginalOnceAndLeavesNothingElse) {
  TempFolder book;
  book.Write("Unit3.lrc", "[00:01.00]original\r\n");
  HostFileSaving saving;
  // The path as the program forms it, "\" and another case included.
  const std::string path = book.Text() + "\\UNIT3.lrc";
  EXPECT_EQ(saving.SaveReplacing(path, "[00:01.05]first save\r\n").kind, SaveOutcome::Kind::kSaved);
  EXPECT_EQ(saving.SaveReplacing(path, "[00:01.10]second save\r\n").kind,
            SaveOutcome::Kind::kSaved);
  EXPECT_EQ(Contents(book.Path() / "Unit3.lrc"), "[00:01.10]second save\r\n");
  // The backup is made by the first save only. Had the second save renewed it, it would hold
  // "first save" and the original would be lost.
  EXPECT_EQ(Contents(book.Path() / "Unit3.lrc.bak"), "[00:01.00]original\r\n");
  EXPECT_EQ(EntriesIn(book.Path()), 2u) << "no temporary file is left";

  // A new lesson text is made; with no original, there is nothing to keep.
  EXPECT_EQ(saving.SaveReplacing(book.Text() + "\\Unit4.lrc", "x").kind, SaveOutcome::Kind::kSaved);
  // Unit3.lrc, its .bak and Unit4.lrc; a Unit4.lrc.bak would make four.
  EXPECT_EQ(EntriesIn(book.Path()), 3u);
}

TEST(HostFileSaving, AFolderThatIsNotThereIsOneThatCannotBeWritten) {
  TempFolder book;
  HostFileSaving saving;
  const SaveOutcome outcome = saving.SaveReplacing(book.Text() + "\\gone\\Unit3.lrc", "x");
  EXPECT_EQ(outcome.kind, SaveOutcome::Kind::kFolderNotWritable);
  EXPECT_FALSE(outcome.message.empty());
}

TEST(HostCacheFolder, KeepsWhatItIsGivenInAFolderItMakes) {
  TempFolder home;
  HostCacheFolder cache(home.Path() / "cache" / "envelopes");
  EXPECT_EQ(cache.ReadCached("a.envelope"), std::nullopt);
  // The length is given because the data starts with a zero byte: built from the literal alone,
  // the string would be empty.
  cache.WriteCached("a.envelope", std::string("\0\1\2", 3));
  EXPECT_EQ(cache.ReadCached("a.envelope"), std::string("\0\1\2", 3));
  EXPECT_EQ(EntriesIn(home.Path() / "cache" / "envelopes"), 1u);
}

TEST(HostLearnerData, KeepsReplacesAndForgetsFilesInFoldersOfTheirOwn) {
  TempFolder home;
  HostLearnerData data(home.Path() / "data");
  EXPECT_TRUE(data.Keep("takes/abc/2-1.ogg", "first"));
  // Keeping under a name already in use replaces the content and still counts as success.
  EXPECT_TRUE(data.Keep("takes/abc/2-1.ogg", "second"));
  EXPECT_EQ(data.ReadKept("takes/abc/2-1.ogg"), "second");
  EXPECT_EQ(EntriesIn(home.Path() / "data" / "takes" / "abc"), 1u);  // no temporary file left
  data.Forget("takes/abc/2-1.ogg");
  EXPECT_EQ(data.ReadKept("takes/abc/2-1.ogg"), std::nullopt);
  // With an empty data folder there is nowhere to write, so Keep returns false.
  EXPECT_FALSE(HostLearnerData("").Keep("a", "b"));
}

}  // namespace
}  // namespace vellumo
