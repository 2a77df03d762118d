// The steps a learner's keys take: speeds, text sizes, and which lines count as Chinese.
#include <gtest/gtest.h>

#include "practice/languages.h"
#include "practice/speed.h"
#include "practice/text_size.h"
#include "tests/support/case_name.h"

namespace vellumo {
namespace {

struct SpeedCase {
  const char* name;
  double from;
  LearnerAction action;
  double to;
};

class SpeedTest : public testing::TestWithParam<SpeedCase> {};

// The ends are 0.5 and 2.0, and a step past either stays there.
TEST_P(SpeedTest, StepsAndStopsAtTheEnds) {
  EXPECT_EQ(NextSpeed(GetParam().from, GetParam().action), GetParam().to);
}

// A speed that is not one of the steps is taken as 1.0 before the key acts: from 0.8, faster gives
// 1.1 and not the next step above 0.8.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedTest,
    testing::Values(SpeedCase{"SlowerFromNormal", 1.0, LearnerAction::kSlower, 0.9},
                    SpeedCase{"FasterFromNormal", 1.0, LearnerAction::kFaster, 1.1},
                    SpeedCase{"SlowestStays", 0.5, LearnerAction::kSlower, 0.5},
                    SpeedCase{"FastestStays", 2.0, LearnerAction::kFaster, 2.0},
                    SpeedCase{"BackToNormal", 1.25, LearnerAction::kNormalSpeed, 1.0},
                    SpeedCase{"UnknownCountsAsNormal", 0.8, LearnerAction::kFaster, 1.1}),
    CaseName());

struct TextSizeCase {
  const char* name;
  int from;
  LearnerAction action;
  int to;
};

class TextSizeTest : public testing::TestWithParam<TextSizeCase> {};

// Sizes move by 2 and stay within 10 to 40; the default key goes to 14 from wherever the size was.
TEST_P(TextSizeTest, StepsWithinItsBounds) {
  EXPECT_EQ(NextTextSize(GetParam().from, GetParam().action), GetParam().to);
}

// The last case fixes the order of the work: 90 steps down to 88 and is then held to 40. Holding
// it first and stepping after would give 38.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TextSizeTest,
    testing::Values(TextSizeCase{"Larger", 14, LearnerAction::kLargerText, 16},
                    TextSizeCase{"Smaller", 14, LearnerAction::kSmallerText, 12},
                    TextSizeCase{"LargestStays", 40, LearnerAction::kLargerText, 40},
                    TextSizeCase{"SmallestStays", 10, LearnerAction::kSmallerText, 10},
                    TextSizeCase{"Default", 30, LearnerAction::kDefaultText, 14},
                    TextSizeCase{"OutOfBoundsComesBack", 90, LearnerAction::kSmallerText, 40}),
    CaseName());

// The gap is given for text of size 14 and grows in proportion, in whole units: 20 at size 28 is
// 20 * 28 / 14 = 40, and at size 10 it is 14.28, which becomes 14.
TEST(TextSize, TheGapFollowsTheText) {
  EXPECT_EQ(ScaledLineGap(20, 14), 20);
  EXPECT_EQ(ScaledLineGap(20, 28), 40);
  EXPECT_EQ(ScaledLineGap(20, 10), 14);
}

struct ChineseCase {
  const char* name;
  const char* text;
  bool chinese;
};

class ChineseTextTest : public testing::TestWithParam<ChineseCase> {};

// A line counts as Chinese by majority, not by holding some Chinese: three characters beside the
// two letters of CD are enough, two among the nine other visible characters of the Tom sentence
// are not.
TEST_P(ChineseTextTest, MostVisibleCharactersDecide) {
  EXPECT_EQ(IsChineseText(GetParam().text), GetParam().chinese);
}

// In the full-width blanks case three blanks stand beside two letters, so counting the blanks as
// Chinese would turn the answer. A line with nothing visible is not Chinese.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChineseTextTest,
    testing::Values(ChineseCase{"Chinese", "你好，米娅。你要去哪里？", true},
                    ChineseCase{"English", "Tom: Hello, Mia.", false},
                    ChineseCase{"EnglishSpeakerChineseWords", "Mia: 我要去图书馆。", true},
                    ChineseCase{"ChineseWithAFewLatinLetters", "我喜欢 CD", true},
                    ChineseCase{"EnglishWithOneChineseWord", "Say 你好 to Tom.", false},
                    ChineseCase{"FullWidthBlanksDoNotCount", "　　Hi　", false},
                    ChineseCase{"Empty", "", false}),
    CaseName());

}  // namespace
}  // namespace vellumo
