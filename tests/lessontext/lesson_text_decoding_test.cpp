#include "lessontext/lesson_text_decoding.h"

#include <gtest/gtest.h>

#include <iostream>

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

// Phonetic symbols are four-byte codes below U+10000: every host has them, from the tables.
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

// Without a mark, GBK that happens to be well-formed UTF-8 stays GBK, and UTF-8 stays UTF-8.
// 姆 is C4 B7 in GBK (as UTF-8: U+0137 ķ); 路 is C2 B7 (U+00B7 ·); é is C3 A9 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    WithoutMark, DecodeLessonTextTest,
    testing::Values(
        DecodeCase{"GbkOneCharacterThatReadsAsLatinExtended", "[00:02.00]\xC4\xB7",
                   "[00:02.00]\xC4\xB7"},
        DecodeCase{"GbkTwoCharactersThatReadAsUtf8", "[00:02.00]\xC4\xB7\xD3\xA2 Tom",
                   "[00:02.00]\xC4\xB7\xD3\xA2 Tom"},  // 姆英 would read as ķӢ
        DecodeCase{"GbkLongLesson",
                   "[ti:\xB5\xDA\xD2\xBB\xBF\xCE]\r\n[00:01.00]Hello.\r\n"
                   "[00:02.00]\xC4\xE3\xBA\xC3\xA3\xAC\xC4\xB7\xA1\xA3\r\n",
                   "[ti:\xB5\xDA\xD2\xBB\xBF\xCE]\r\n[00:01.00]Hello.\r\n"
                   "[00:02.00]\xC4\xE3\xBA\xC3\xA3\xAC\xC4\xB7\xA1\xA3\r\n"},
        DecodeCase{"Utf8ShortChinese", "[00:02.00]\xE5\xA7\x86", "[00:02.00]\xC4\xB7"},
        DecodeCase{"Utf8LongLessonWithLatinAndChinese",
                   "[00:01.00]Caf\xC3\xA9 au lait.\r\n[00:02.00]\xE4\xBD\xA0\xE5\xA5\xBD\r\n",
                   "[00:01.00]Caf\xA8\xA6 au lait.\r\n[00:02.00]\xC4\xE3\xBA\xC3\r\n"},
        DecodeCase{"Utf8LatinOnly", "[00:01.00]Caf\xC3\xA9", "[00:01.00]Caf\xA8\xA6"},
        DecodeCase{"Utf8PhoneticOnly", "[00:01.00]/\xCB\x88h\xC9\x99\xCA\x8A/",
                   "[00:01.00]/\x81\x30\xB7\x34h\x81\x30\xAC\x35\x81\x30\xB1\x33/"},
        // Latin-1 is not UTF-8 and passes as GBK: the times and the ASCII stand as they are.
        DecodeCase{"Latin1", "[00:01.00]Caf\xE9 au lait", "[00:01.00]Caf\xE9 au lait"}),
    CaseName());

// Every GB2312 character alone on a timed line: the 930 that are well-formed UTF-8 on their own
// read as a lone letter, sign or symbol of no word, and stay GBK.
TEST(DecodeLessonText, FewLoneGb2312CharactersAreTakenForUtf8) {
  int takenForUtf8 = 0;
  int characters = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string line =
          "[00:02.00]" + std::string{static_cast<char>(lead), static_cast<char>(trail)};
      ++characters;
      takenForUtf8 += DecodeLessonText(line) != line;
    }
  }
  EXPECT_EQ(takenForUtf8, 0) << "of " << characters;
  std::cout << takenForUtf8 << " of " << characters << " lone GB2312 characters read as UTF-8\n";
}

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
