/*
 * Checks how page-turn markers are found in lesson text kept as GB18030 bytes. Rows of a table
 * feed a text to the search for what lies between two markers, and a text with a page number to
 * the search for that page's time; two plain tests then run over whole lesson texts. The expected
 * times are exact strings, because a marker's time is handed on as text. An empty string stands
 * for "no marker".
 */
#include "lessontext/page_turn.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace vellumo {
namespace {

// Markers in GB18030: 翻 is B7 AD, 页 is D2 B3, 沒 is 9B 5D.
#define TURN "\xB7\xAD"
// The markers are macros so that they join with the literals beside them into one string. Keeping
// them apart also matters: an escape takes every hex digit that follows, so "\xAD2[" would read
// the page number 2 as part of the byte.
#define PAGE "\xD2\xB3"

struct BetweenCase {
  const char* name;
  std::string text;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the row type's
// namespace. Without it a failing row would be printed as raw bytes.
void PrintTo(const BetweenCase& row, std::ostream* out) {
  *out << row.name;
}

class TextBetweenTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenTest, CutsTheText) {
  // Each row is cut with the markers of page 2, so the texts in the table have to use that number.
  EXPECT_EQ(TextBetween(GetParam().text, TURN "2[", "]2" PAGE), GetParam().expected);
}

// The closing marker counts only after the opening one: in ClosingBeforeAndAfter the leading one
// is passed over and 00:07 is found. In the last row 9B 5D is one character whose second byte
// equals "]". With the "2" and PAGE after it, it looks like a closing marker to a search by single
// bytes, so the cut has to run on to the real one after "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenTest,
    testing::Values(BetweenCase{"Found", "a" TURN "2[00:41]2" PAGE "b", "00:41"},
                    BetweenCase{"NoOpening", "00:41]2" PAGE, ""},
                    BetweenCase{"NoClosing", TURN "2[00:41", ""},
                    BetweenCase{"ClosingOnlyBefore", "]2" PAGE TURN "2[00:41", ""},
                    BetweenCase{"ClosingBeforeAndAfter", "]2" PAGE TURN "2[00:07]2" PAGE, "00:07"},
                    BetweenCase{"FirstOpeningCounts", TURN "2[01:00]2" PAGE TURN "2[02:00]2" PAGE,
                                "01:00"},
                    BetweenCase{"Adjacent", TURN "2[]2" PAGE, ""},
                    BetweenCase{"TrailByteIsNoClosing",
                                TURN "2[\x9B\x5D"
                                     "2" PAGE "x]2" PAGE,
                                "\x9B\x5D"
                                "2" PAGE "x"}),
    CaseName());

struct PageCase {
  const char* name;
  std::string text;
  int page;
  std::string expected;
};

void PrintTo(const PageCase& row, std::ostream* out) {
  *out << row.name;
}

class PageTurnTimeTest : public testing::TestWithParam<PageCase> {};

// mm:ss: the first five bytes; from 100 minutes on, the minutes (as many digits as they take, the
// first not 0), ":" and two digits of seconds, as the play clock writes them.
TEST_P(PageTurnTimeTest, GivesTheFirstFiveBytesOrTheMinutesFromHundredOn) {
  EXPECT_EQ(PageTurnTime(GetParam().text, GetParam().page), GetParam().expected);
}

// Pages 1 and 100 give nothing even with both markers present, while 2 and 99 work. The minutes
// rule needs the whole shape: 100:051 gives 100:05, but 0100:05 falls back to its first five
// bytes, 0100:. 35791394:07 is 2147483647 seconds, the largest signed 32-bit count; nine digits of
// minutes fall back to 12345.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTurnTimeTest,
    testing::Values(
        PageCase{"WholeSeconds", TURN "2[00:41]2" PAGE, 2, "00:41"},
        PageCase{"FractionIgnored", TURN "2[00:41.20]2" PAGE, 2, "00:41"},
        PageCase{"ShorterKeptWhole", TURN "3[1:5]3" PAGE, 3, "1:5"},
        PageCase{"OpeningWithoutClosing", TURN "5[00:41]" TURN "2[00:50]2" PAGE, 5, ""},
        PageCase{"ClosingOnly", "00:41]5" PAGE, 5, ""},
        PageCase{"OtherPageUnaffected", TURN "5[00:41]" TURN "8[03:00]8" PAGE, 8, "03:00"},
        PageCase{"PageOneHasNoMarker", TURN "1[00:41]1" PAGE, 1, ""},
        PageCase{"PageNine", TURN "9[00:41]9" PAGE, 9, "00:41"},
        PageCase{"PageTwelveIsNotPageTwo", TURN "12[00:41]12" PAGE, 2, ""},
        PageCase{"PageNinetyNine", TURN "99[01:41]99" PAGE, 99, "01:41"},
        PageCase{"NoMarkerAboveNinetyNine", TURN "100[00:41]100" PAGE, 100, ""},
        PageCase{"TwoMinutesTenWithHundredths", TURN "3[02:10.50]3" PAGE, 3, "02:10"},
        PageCase{"JustBeforeHundredMinutes", TURN "3[99:59.99]3" PAGE, 3, "99:59"},
        PageCase{"HundredMinutes", TURN "3[100:00]3" PAGE, 3, "100:00"},
        PageCase{"HundredMinutesFive", TURN "3[100:05]3" PAGE, 3, "100:05"},
        PageCase{"HundredMinutesFractionIgnored", TURN "3[100:05.50]3" PAGE, 3, "100:05"},
        PageCase{"HundredNineFiftyNine", TURN "4[109:59]4" PAGE, 4, "109:59"},
        PageCase{"ThousandMinutes", TURN "4[1000:00]4" PAGE, 4, "1000:00"},
        PageCase{"MostMinutesOfTheClock", TURN "4[35791394:07]4" PAGE, 4, "35791394:07"},
        PageCase{"HundredMinutesRestIgnored", TURN "3[100:051]3" PAGE, 3, "100:05"},
        // Not minutes from 100 on, ":" and two digits: the first five bytes, as ever.
        PageCase{"HundredMinutesOneDigitSeconds", TURN "3[100:5]3" PAGE, 3, "100:5"},
        PageCase{"HundredMinutesNoSeconds", TURN "3[100:]3" PAGE, 3, "100:"},
        PageCase{"HundredMinutesLetterInSeconds", TURN "3[100:0x]3" PAGE, 3, "100:0"},
        PageCase{"HundredMinutesLeadingZero", TURN "3[0100:05]3" PAGE, 3, "0100:"},
        PageCase{"NineDigitMinutes", TURN "3[123456789:00]3" PAGE, 3, "12345"},
        PageCase{"NoColon", TURN "3[100005]3" PAGE, 3, "10000"}),
    CaseName());

TEST(PageTurnTimeOverLessonText, MarkersAnywhereInTheFile) {
  // Page 2's marker starts a line and page 3's stands in the middle of one, after a time tag and a
  // word.
  const std::string text = "[ti:Unit 3]\r\n" TURN "2[00:41]2" PAGE
                           "[00:41.20]Look.\r\n"
                           "[01:00.00]Next " TURN "3[01:05.50]3" PAGE "\r\n";
  EXPECT_EQ(PageTurnTime(text, 2), "00:41");
  EXPECT_EQ(PageTurnTime(text, 3), "01:05");
  for (int page = 4; page <= 8; ++page) EXPECT_EQ(PageTurnTime(text, page), "") << page;
}

TEST(MarkedPages, AreThePagesWithAnOpeningMarkerInOrder) {
  // 沒 (9B 5D) holds a "]" and 翻's trail byte follows no lead here: neither starts a marker.
  const std::string text =
      "[00:01.00]" TURN "12[00:50]12" PAGE " " TURN "3[00:20]3" PAGE " \x9B]" TURN "1[00:01]" TURN
      "02[00:01]" TURN "100[00:02]" TURN "x[" TURN "7" TURN "99[01:00]" TURN "3[02:00]";
  // Page 3 is opened twice but listed once, and the order is by number, not by place in the text.
  // 99 counts without a closing marker. 1, 02 and 100 are left out, as are "x" and the 7 with no
  // "[" after it.
  EXPECT_EQ(MarkedPages(text), (std::vector<int>{3, 12, 99}));
  EXPECT_TRUE(MarkedPages("").empty());
}

}  // namespace
}  // namespace vellumo
