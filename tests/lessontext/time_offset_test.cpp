#include "lessontext/time_offset.h"

#include <gtest/gtest.h>

#include "lessontext/page_turn.h"
#include "tests/support/case_name.h"

namespace vellumo {
namespace {

struct OffsetCase {
  const char* name;
  std::string text;
  std::int32_t offsetMs;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message instead of the struct's raw bytes.
void PrintTo(const OffsetCase& row, std::ostream* out) {
  *out << row.name;
}

class TimeOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(TimeOffsetTest, ReadsTheTag) {
  EXPECT_EQ(TimeOffsetMs(GetParam().text), GetParam().offsetMs);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TimeOffsetTest,
    testing::Values(OffsetCase{"Sooner", "[ti:Unit 3]\r\n[offset:500]\r\n[00:01.00]One.", 500},
                    OffsetCase{"PlusSign", "[offset:+250]", 250},
                    OffsetCase{"Later", "[offset:-1200]\n[00:01.00]One.", -1200},
                    OffsetCase{"Blanks", "[offset: 300 ]", 300},
                    OffsetCase{"None", "[00:01.00]One.", 0},
                    OffsetCase{"NotANumber", "[offset:soon]", 0},
                    OffsetCase{"Fraction", "[offset:0.5]", 0}, OffsetCase{"Empty", "[offset:]", 0},
                    OffsetCase{"Unclosed", "[offset:400", 400},
                    OffsetCase{"TooLong", "[offset:99999999999]", 0},
                    OffsetCase{"FirstTagCounts", "[offset:100]\n[offset:900]", 100},
                    // The opener's bytes inside a GBK character are no tag: 81 5B is one character.
                    OffsetCase{"InsideACharacter", "\x81[offset:500]", 0}),
    CaseName());

TEST(TimeOffset, ShiftsTimesAndPageTurnsNeverBeforeTheStart) {
  EXPECT_EQ(WithTimeOffset(3000, 500), 2500);
  EXPECT_EQ(WithTimeOffset(3000, -500), 3500);
  EXPECT_EQ(WithTimeOffset(300, 500), 0);
  EXPECT_EQ(WithTimeOffset(3000, 0), 3000);
  EXPECT_EQ(PageTurnTimeWithOffset("00:05", 1000), "00:04");
  EXPECT_EQ(PageTurnTimeWithOffset("00:05", 500), "00:04");  // 4.5 s is in second 4
  EXPECT_EQ(PageTurnTimeWithOffset("00:05", -61000), "01:06");
  EXPECT_EQ(PageTurnTimeWithOffset("00:00", 2000), "00:00");
  EXPECT_EQ(PageTurnTimeWithOffset("100:05", 1000), "100:04");
  EXPECT_EQ(PageTurnTimeWithOffset("100:00", 500), "99:59");
  EXPECT_EQ(PageTurnTimeWithOffset("99:59", -1000), "100:00");
  EXPECT_EQ(PageTurnTimeWithOffset("100:05", 0), "100:05");
  // Without an offset, or where the marker is no time, the marker stays exactly as written.
  EXPECT_EQ(PageTurnTimeWithOffset("0:5", 0), "0:5");
  EXPECT_EQ(PageTurnTimeWithOffset("ab:cd", 1000), "ab:cd");
  EXPECT_EQ(PageTurnTimeWithOffset("", 1000), "");
}

// A marker written for a second of the recording reads back as that second, whatever the offset;
// one second less in the file would read back as the second before. (A text whose offset puts
// the recording's start after the file's cannot mark the recording's first seconds.)
TEST(TimeOffset, APageTurnWrittenForASecondReadsBackAsIt) {
  for (const std::int32_t offsetMs : {0, 1, 500, 999, 1000, 2500, -1, -300, -1000, -61000}) {
    for (const std::int32_t seconds : {0, 1, 5, 65, 5999, 6005}) {
      if (seconds * 1000 + offsetMs < 0) continue;
      const std::int32_t written = PageTurnSecondsInFile(seconds, offsetMs);
      EXPECT_EQ(PageTurnTimeWithOffset(ClockText(written), offsetMs), ClockText(seconds))
          << seconds << " s, offset " << offsetMs;
      if (written > 0 && seconds > 0) {
        EXPECT_NE(PageTurnTimeWithOffset(ClockText(written - 1), offsetMs), ClockText(seconds))
            << seconds << " s, offset " << offsetMs;
      }
    }
  }
}

}  // namespace
}  // namespace vellumo
