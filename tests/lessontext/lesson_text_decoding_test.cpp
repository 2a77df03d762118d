#include "lessontext/lesson_text_decoding.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include "lessontext/page_turn.h"
#include "lessontext/subtitle_line.h"

namespace vellumo {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string expected;  // GB18030
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
  *out << row.name;
}

class DecodeLessonTextTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeLessonTextTest, GivesGb18030) {
  EXPECT_EQ(DecodeLessonText(GetParam().bytes), GetParam().expected);
}

// 你好 is E4 BD A0 E5 A5 BD in UTF-8, C4 E3 BA C3 in GBK; U+FEFF is EF BB BF in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLessonTextTest,
    testing::Values(DecodeCase{"GbkPassesUnchanged", "[00:01.00]\xC4\xE3\xBA\xC3",
                               "[00:01.00]\xC4\xE3\xBA\xC3"},
                    DecodeCase{"AsciiUnchanged", "[00:01.00]Hi", "[00:01.00]Hi"},
                    DecodeCase{"Utf8WithoutMark", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xC4\xE3\xBA\xC3"},
                    DecodeCase{"Utf8WithMark", "\xEF\xBB\xBFHi \xE4\xBD\xA0", "Hi \xC4\xE3"},
                    DecodeCase{"Utf8MarkOnAsciiText", "\xEF\xBB\xBF[00:01.00]Hi", "[00:01.00]Hi"},
                    DecodeCase{"MarkInsideDropped", "a\xEF\xBB\xBF\xE4\xBD\xA0", "a\xC4\xE3"},
                    DecodeCase{"InvalidAfterMarkBecomesQuestionMark",
                               "\xEF\xBB\xBF"
                               "a\xFF"
                               "b",
                               "a?b"},
                    DecodeCase{"Utf16Little", std::string("\xFF\xFEH\0i\0`O", 8), "Hi\xC4\xE3"},
                    DecodeCase{"Utf16Big", std::string("\xFE\xFF\0H\0i", 6), "Hi"},
                    DecodeCase{"Utf16MarkInsideDropped", std::string("\xFF\xFEH\0\xFF\xFEi\0", 8),
                               "Hi"},
                    DecodeCase{"Utf16LoneSurrogate", std::string("\xFF\xFE\x00\xD8H\0", 6), "?H"},
                    DecodeCase{"Utf16OddByte", std::string("\xFF\xFEH\0i", 5), "H?"},
                    DecodeCase{"Utf16SurrogatePair", std::string("\xFF\xFE\x40\xD8\x00\xDC", 6),
                               "\x95\x32\x82\x36"}),
    CaseName());

TEST(DecodeLessonText, Utf8LessonShowsItsChineseAndTurnsItsPages) {
  // 翻2[00:41]2页[00:41.20]你好, written in UTF-8.
  const std::string utf8 =
      "\xE7\xBF\xBB"
      "2[00:41]2\xE9\xA1\xB5[00:41.20]\xE4\xBD\xA0\xE5\xA5\xBD";
  const std::string text = DecodeLessonText(utf8);
  EXPECT_EQ(PageTurnTime(text, 2), "00:41");
  EXPECT_EQ(ParseSubtitleLine(text), (SubtitleLine{41200, "\xC4\xE3\xBA\xC3"}));
}

}  // namespace
}  // namespace vellumo
