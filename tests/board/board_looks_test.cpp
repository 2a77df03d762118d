/*
 * Checks how the state of a board becomes what is drawn and what a press hits. Two table-driven
 * tests cover single values: the colour of a line after tint and fading, and the part of a long
 * caption that is shown. The others fill a BoardModel of 400 by 300 pixels through a fixed text
 * measure, then ask for the places of marks and shrunk lines or send presses and compare the
 * recorded events.
 */
#include "board/board_looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {
namespace {

struct ColourCase {
  const char* name;
  std::optional<Colour> tint;
  int tintStrength;
  int transparency;
  Colour drawn;
};

// GoogleTest finds this function through the namespace of the row's type and uses it to print a
// case in messages. It has to stay in the same namespace as the struct.
void PrintTo(const ColourCase& row, std::ostream* out) {
  *out << row.name;
}

class ShownTextColourTest : public testing::TestWithParam<ColourCase> {};

// Both front ends draw the colour this gives; a third of the way faded is where rounding and
// truncating part (213.1, 223.65, 213.1 rounds to 213, 224, 213; truncated green would be 223).
TEST_P(ShownTextColourTest, TintsThenFadesTowardTheBackground) {
  const ColourCase& c = GetParam();
  BoardObject object;
  object.tint = c.tint;
  object.tintStrength = c.tintStrength;
  object.transparency = c.transparency;
  EXPECT_EQ(ShownTextColour(object), c.drawn);
}

// The fading rows agree with a background of 128, 160, 128. Red faded by a tenth gives 255 * 0.9 +
// 12.8 = 242.3, then 16 and 12.8, so 242, 16, 13. The two steps treat halves differently:
// half-strength red turns 127.5 into 127, while fading by half turns 191.5 into 192.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTextColourTest,
    testing::Values(ColourCase{"Plain", std::nullopt, 0, 0, Rgb(255, 255, 255)},
                    ColourCase{"Red", kRed, 100, 0, Rgb(255, 0, 0)},
                    ColourCase{"RedAtHalfStrength", kRed, 50, 0, Rgb(255, 127, 127)},
                    ColourCase{"FadedAThird", std::nullopt, 0, 33, Rgb(213, 224, 213)},
                    ColourCase{"FadedHalf", std::nullopt, 0, 50, Rgb(192, 208, 192)},
                    ColourCase{"RedFadedATenth", kRed, 100, 10, Rgb(242, 16, 13)},
                    ColourCase{"Invisible", std::nullopt, 0, 100, kBoardBackground}),
    CaseName());

// The limit counts characters but shownBytes counts bytes, and the two part as soon as a caption
// is not plain ASCII.
struct CaptionCase {
  const char* name;
  std::string caption;
  std::size_t shownBytes;
};

void PrintTo(const CaptionCase& row, std::ostream* out) {
  *out << row.name;
}

// Takes a string and not a char, because one character here can be three or four bytes long.
std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class ShownCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(ShownCaptionTest, CutsOnlyCaptionsOfMoreThanAThousandCharacters) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(ShownCaptionPart(c.caption), std::string_view(c.caption).substr(0, c.shownBytes));
}

// 400 Chinese characters are 1200 bytes and stay whole, since only characters count. Of 1001 the
// first 1000 remain, 3000 bytes, and 1000 four-byte characters make 4000. A cut by bytes would
// fail these rows or split a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownCaptionTest,
    testing::Values(CaptionCase{"Short", "Good morning.", 13},
                    CaptionCase{"AThousandLetters", std::string(1000, 'x'), 1000},
                    CaptionCase{"OneLetterMore", std::string(1001, 'x'), 1000},
                    CaptionCase{"FourHundredChineseInTwelveHundredBytes", Repeated("看", 400),
                                1200},
                    CaptionCase{"CutBetweenChineseCharacters", Repeated("看", 1001), 3000},
                    CaptionCase{"FourByteCharacters", Repeated("\xF0\x9F\x98\x80", 1200), 4000}),
    CaseName());

// Both kinds of event go into one list, so a test also sees their order.
class RecordedEvents : public AnimationBoardEvents {
 public:
  void OnObjectEvent(std::int32_t id, std::int32_t) override {
    events.push_back("object " + std::to_string(id));
  }
  void OnClickEvent(std::int32_t) override { events.push_back("click"); }
  std::vector<std::string> events;
};

class BoardLooksTest : public testing::Test {
 protected:
  void SetUp() override { board.setRect({0, 0, 400, 300}); }
  FixedMeasure measure;
  BoardModel board{measure};
};

// The shown line covers x 100 to 135 and y 50 to 66, so only the first press hits it. The hidden
// one is hit by position but passed over because it is fully transparent, and a null listener is
// accepted.
TEST_F(BoardLooksTest, APressOnAShownLineRaisesItsObjectEventThenTheClick) {
  const int shown = board.addObject({"Look.", 35, 16}, 100, 50);
  const int hidden = board.addObject({"Hidden.", 49, 16}, 100, 90);
  board.setObjectTransparency(hidden, 100);
  RecordedEvents events;
  PressBoard(board, &events, 110, 60);
  PressBoard(board, &events, 110, 95);  // the line there is invisible
  PressBoard(board, &events, 10, 10);   // no line
  PressBoard(board, nullptr, 110, 60);  // nobody listens
  EXPECT_EQ(events.events, (std::vector<std::string>{"object " + std::to_string(shown), "click"}));
}

// The line spans y 270 to 286 and the clear foot starts at 300 - 24 = 276. A press at 280 is
// inside the line yet below that edge; one at 272 is above it.
TEST_F(BoardLooksTest, APressInTheFootKeptClearForButtonsHitsNothing) {
  const int cut = board.addObject({"Cut.", 28, 16}, 100, 270);
  board.keepFootClear(24);
  EXPECT_EQ(board.TextArea(), (Rect{0, 0, 400, 276}));
  RecordedEvents events;
  PressBoard(board, &events, 110, 280);  // its lower part, under the buttons
  EXPECT_TRUE(events.events.empty());
  PressBoard(board, &events, 110, 272);  // its upper part, in sight
  EXPECT_EQ(events.events, (std::vector<std::string>{"object " + std::to_string(cut), "click"}));
}

TEST_F(BoardLooksTest, TheMarksStandBesideTheirLines) {
  const int first = board.addObject({"One.", 28, 16}, 100, 50);
  const int last = board.addObject({"Two.", 28, 16}, 100, 86);
  EXPECT_EQ(RangeBarRect(board), std::nullopt);
  EXPECT_EQ(NotePlacement(board).has_value(), false);

  board.setRangeBar(first, last);
  // The bar runs from the top of the first line to the bottom of the last: 86 + 16 - 50 = 52
  // pixels high.
  EXPECT_EQ(RangeBarRect(board), (Rect{8, 50, 5, 52}));
  board.setNote(last, "2/3");
  const std::optional<NotePlace> note = NotePlacement(board);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->left, 100 + 28 + 8);
  EXPECT_EQ(note->top, 86);
  EXPECT_EQ(note->text, "2/3");

  // An empty text is the way to take a note off a line.
  board.setNote(last, "");
  EXPECT_FALSE(NotePlacement(board).has_value());
}

// Long lines fitted: a line wider than the board is drawn across it, margin to margin, on its own
// row; a line that fits, or any line while the learner keeps lines at their size, is drawn as is.
TEST_F(BoardLooksTest, ALineWiderThanTheBoardIsShrunkOntoItWhileLongLinesAreFitted) {
  const int wide = board.addObject({"wide", 700, 20}, -150, 100);
  const int narrow = board.addObject({"narrow", 380, 20}, 10, 140);
  const BoardObject& wideLine = board.Objects().at(wide);
  EXPECT_FALSE(ShrinkOf(board, wideLine).has_value()) << "cut at the edges, as the board starts";
  board.setLongLinesFitted(true);
  const std::optional<Shrink> shrink = ShrinkOf(board, board.Objects().at(wide));
  ASSERT_TRUE(shrink.has_value());
  // Shrinking scales around the point (x, y) held in the result, so a drawn position is that point
  // plus the scaled distance from it. The line's edges, -150 and -150 + 700 = 550, must land on
  // the two margins.
  const auto drawnAt = [&](double x) { return shrink->x + (x - shrink->x) * shrink->scale; };
  EXPECT_NEAR(drawnAt(-150), kFittedLineMargin, 1e-9);
  EXPECT_NEAR(drawnAt(550), 400 - kFittedLineMargin, 1e-9);
  // The middle of the row, 100 + 20 / 2, is the fixed point, so the line gets lower and narrower
  // without leaving its row.
  EXPECT_NEAR(shrink->y, 110, 1e-9) << "its row stays";
  EXPECT_FALSE(ShrinkOf(board, board.Objects().at(narrow)).has_value());
  RecordedEvents events;
  PressBoard(board, &events, 390, 105);  // on the shrunk line's row, where it is now drawn
  EXPECT_EQ(events.events, (std::vector<std::string>{"object " + std::to_string(wide), "click"}));
}

}  // namespace
}  // namespace vellumo
