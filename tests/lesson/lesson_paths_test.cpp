/*
 * Checks how one folder and one recording name lead to the paths of the recording, its lesson text
 * and its page pictures. A table of rows runs through all three path functions, so each row shows
 * them agreeing on the same lesson name. The later tests take the smaller steps alone: cutting the
 * extension, telling recordings from other files, and turning a drive letter or mount path into a
 * root.
 */
#include "lesson/lesson_paths.h"

#include <gtest/gtest.h>

#include "playback/lesson_browser.h"
#include "tests/support/case_name.h"

namespace vellumo {
namespace {

// One row of the table: two inputs, then the three paths expected from them.
struct PathCase {
  const char* name;
  std::string folder;
  std::string entry;
  std::string recording;
  std::string lessonText;
  std::string firstPage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase; a failing row then prints as its name.
void PrintTo(const PathCase& row, std::ostream* out) {
  *out << row.name;
}

class LessonPathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(LessonPathsTest, JoinsFolderAndEntryPlainly) {
  const PathCase& c = GetParam();
  EXPECT_EQ(RecordingPath(c.folder, c.entry), c.recording);
  EXPECT_EQ(LessonTextPath(c.folder, c.entry), c.lessonText);
  EXPECT_EQ(PagePicturePath(c.folder, c.entry, "1.jpg"), c.firstPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LessonPathsTest,
    testing::Values(PathCase{"Plain", "D:\\Book1", "Unit3.mp3", "D:\\Book1\\Unit3.mp3",
                             "D:\\Book1\\Unit3.lrc", "D:\\Book1\\Unit3/1.jpg"},
                    PathCase{"ChineseNameCutByBytes", "D:\\Book1", "第一课.mp3",
                             "D:\\Book1\\第一课.mp3", "D:\\Book1\\第一课.lrc",
                             "D:\\Book1\\第一课/1.jpg"},
                    PathCase{"UpperCaseExtension", "D:\\Book1", "UNIT3.MP3", "D:\\Book1\\UNIT3.MP3",
                             "D:\\Book1\\UNIT3.lrc", "D:\\Book1\\UNIT3/1.jpg"},
                    PathCase{"Flac", "D:\\Book1", "Unit3.flac", "D:\\Book1\\Unit3.flac",
                             "D:\\Book1\\Unit3.lrc", "D:\\Book1\\Unit3/1.jpg"},
                    PathCase{"UpperCaseOpus", "D:\\Book1", "Unit3.OPUS", "D:\\Book1\\Unit3.OPUS",
                             "D:\\Book1\\Unit3.lrc", "D:\\Book1\\Unit3/1.jpg"},
                    PathCase{"DriveRoot", "D:\\", "Unit3.mp3", "D:\\\\Unit3.mp3", "D:\\\\Unit3.lrc",
                             "D:\\\\Unit3/1.jpg"},
                    PathCase{"NothingSelected", "D:\\Book1", "", "D:\\Book1\\", "D:\\Book1\\.lrc",
                             "D:\\Book1\\/1.jpg"}),
    CaseName());

TEST(LessonPaths, LessonNameDropsTheRecordingsExtension) {
  EXPECT_EQ(LessonName("Unit3.mp3"), "Unit3");
  EXPECT_EQ(LessonName("第一课.mp3"), "第一课");
  EXPECT_EQ(LessonTextName("UNIT3.MP3"), "UNIT3.lrc");
  // Extensions differ in length and case: cutting four bytes from "Unit3.opus" would leave
  // "Unit3.", so the cut has to follow the extension found.
  for (const char* entry : {"Unit3.m4a", "Unit3.aac", "Unit3.ogg", "Unit3.opus", "Unit3.wav",
                            "Unit3.flac", "Unit3.WMA", "Unit3.Flac"}) {
    EXPECT_EQ(LessonName(entry), "Unit3") << entry;
    EXPECT_TRUE(IsRecordingName(entry)) << entry;
  }
  EXPECT_EQ(LessonName("Unit.3.ogg"), "Unit.3");
  EXPECT_EQ(LessonName(".flac"), "");
  EXPECT_EQ(LessonName("a"), "");  // not a recording: the last four bytes, as ever
  // The last extension decides, so "Unit3.mp3.bak" is refused, and "flac" without a dot is no
  // extension.
  for (const char* name : {"Unit3.lrc", "Unit3.mp3.bak", "Unit3.mp4", "Unit3.webm", "flac", ""}) {
    EXPECT_FALSE(IsRecordingName(name)) << name;
  }
}

TEST(DriveRoot, LetterGetsColonBackslashMountPathStays) {
  EXPECT_EQ(DriveRoot("D"), "D:\\");
  EXPECT_EQ(DriveRoot("/media/usb"), "/media/usb");
  // "/" is a single character like "D", so length alone cannot tell a letter from a mount path.
  EXPECT_EQ(DriveRoot("/"), "/");
}

}  // namespace
}  // namespace vellumo
