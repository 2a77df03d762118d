/*
 * Follows a lesson text from file to shown lines. The bytes are read through a fake file system,
 * split at their line breaks, and parsed line by line, while the page times are looked up in the
 * whole text. A table checks the splitting alone, and a missing file must give no bytes.
 */
#include "lessontext/lesson_text_file.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include "lessontext/page_turn.h"
#include "lessontext/subtitle_line.h"
#include "tests/support/fake_file_system.h"

namespace vellumo {
namespace {

using Lines = std::vector<std::string_view>;

// The expected lines are views of string literals, which live as long as the program, so the rows
// can be copied freely.
struct SplitCase {
  const char* name;
  std::string text;
  Lines expected;
};

void PrintTo(const SplitCase& row, std::ostream* out) {
  *out << row.name;
}

class SplitLessonLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLessonLinesTest, EndsLinesAtEveryBreak) {
  EXPECT_EQ(SplitLessonLines(GetParam().text), GetParam().expected);
}

// CR LF is one break, but CR CR LF is two: the first CR ends a line by itself. A break at the very
// end adds no empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLessonLinesTest,
    testing::Values(SplitCase{"CrLf", "a\r\nb\r\n", Lines{"a", "b"}},
                    SplitCase{"LastLineWithoutBreak", "a\r\nb", Lines{"a", "b"}},
                    SplitCase{"LoneLfAndCr", "a\nb\rc", Lines{"a", "b", "c"}},
                    SplitCase{"EmptyLinesKept", "a\r\n\r\nb", Lines{"a", "", "b"}},
                    SplitCase{"CrThenCrLf", "\r\r\n", Lines{"", ""}},
                    SplitCase{"Nothing", "", Lines{}}),
    CaseName());

// A lesson text as a GBK file holds it: headers, Chinese lines, a page-turn marker, CR LF breaks.
TEST(ReadLessonText, GbkLessonGivesItsLinesAndPageTimes) {
  FakeFileSystem files;
  files.AddFile("D:\\Book1\\Unit3.lrc",
                "[ti:Unit 3]\r\n"
                "[ar:\xC0\xEE\xC0\xCF\xCA\xA6]\r\n"  // 李老师
                "\r\n"
                "\xB7\xAD"
                "2[00:41]2\xD2\xB3[00:41.20]Good morning.\r\n"
                "[00:43.05]\xD4\xE7\xC9\xCF\xBA\xC3\xA3\xA1\r\n"  // 早上好！
                "[00:45.00]   \r\n"
                "[00:47.50]\x9B\x5D\xD3\xD0");  // 沒有, no final break
  // The text must outlive the loop below, because the split lines are views into it.
  const std::optional<std::string> text = ReadLessonText(files, "D:\\Book1\\Unit3.lrc").bytes;
  ASSERT_TRUE(text.has_value());

  std::vector<SubtitleLine> lines;
  for (std::string_view line : SplitLessonLines(*text)) {
    // Seven lines go in and five come out: the empty line and the one with blanks after its time
    // give nothing.
    if (auto parsed = ParseSubtitleLine(line)) lines.push_back(*parsed);
  }
  const std::vector<SubtitleLine> expected = {
      {0, "Unit 3"},
      {0, "\xC0\xEE\xC0\xCF\xCA\xA6"},
      {41200, "Good morning."},
      {43050, "\xD4\xE7\xC9\xCF\xBA\xC3\xA3\xA1"},
      {47500, "\x9B\x5D\xD3\xD0"},
  };
  EXPECT_EQ(lines, expected);
  // The marker and the line's own tag stand side by side: 00:41 turns the page, while [00:41.20]
  // times the words at 41200.
  EXPECT_EQ(PageTurnTime(*text, 2), "00:41");
  EXPECT_EQ(PageTurnTime(*text, 3), "");
}

TEST(ReadLessonText, MissingFileGivesNothing) {
  FakeFileSystem files;
  EXPECT_EQ(ReadLessonText(files, "D:\\nowhere.lrc").bytes, std::nullopt);
}

}  // namespace
}  // namespace vellumo
