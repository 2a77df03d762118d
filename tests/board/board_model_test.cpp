/*
 * Exercises the board as a set of objects known by id that are added, measured, moved, glided,
 * marked and removed. A glide only stores a movement; positions change when Tick is called, so the
 * tests start glides, tick a counted number of times or until the board is still, and compare
 * tops. Later tests listen through the repaint and scroll callbacks to see what a tick or a change
 * asks to have drawn again.
 */
#include "board/board_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {
namespace {

class BoardModelTest : public testing::Test {
 protected:
  int Add(int top) { return board.addObject({"line", 28, 16}, 10, top); }
  // The limit keeps a glide that never ends from hanging the test. Reaching it reports nothing by
  // itself; the checks that follow have to notice.
  void TickUntilStill(int limit = 1000) {
    for (int i = 0; i < limit && board.IsGliding(); ++i) board.Tick();
  }

  FixedMeasure measure;
  BoardModel board{measure};
};

// The number of ticks is the distance divided by the step, rounded up: 10 pixels in steps of 3 go
// 3, 3, 3, 1, so 4 ticks. A step of 0 covers everything in one tick.
struct GlideCase {
  const char* name;
  int step;
  int dy;
  int ticks;  // until the glide ends
};

void PrintTo(const GlideCase& row, std::ostream* out) {
  *out << row.name;
}

class GlideTest : public BoardModelTest, public testing::WithParamInterface<GlideCase> {};

TEST_P(GlideTest, CoversExactlyItsDistance) {
  const GlideCase& c = GetParam();
  const int id = Add(300);
  // The distance is given without sign and dy carries the direction, so both must describe the
  // same length.
  board.glideObject(id, c.step, std::abs(c.dy), c.dy);
  int ticks = 0;
  while (board.IsGliding()) {
    board.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_EQ(board.getObjectTop(id), 300 + c.dy);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlideTest,
                         testing::Values(GlideCase{"UpInEvenSteps", 3, -12, 4},
                                         GlideCase{"UpWithAShortLastStep", 3, -10, 4},
                                         GlideCase{"Down", 17, 170, 10},
                                         GlideCase{"StepZeroAtOnce", 0, -9, 1},
                                         GlideCase{"StepLargerThanDistance", 50, 20, 1}),
                         CaseName());

TEST_F(BoardModelTest, ReportsTheTopReachedSoFar) {
  const int id = Add(100);
  board.glideObject(id, 5, 20, -20);
  board.Tick();
  board.Tick();
  EXPECT_EQ(board.getObjectTop(id), 90);
}

TEST_F(BoardModelTest, LinesKeepTheirSpacingThroughAnInterruptedGlide) {
  const std::vector<int> ids = {Add(100), Add(136), Add(172), Add(208)};
  for (int id : ids) board.glideObject(id, 7, 72, -72);
  board.Tick();
  board.Tick();
  board.Tick();
  // A new glide from where each line stands replaces the old one...
  for (int id : ids) board.glideObject(id, 3, 36, 36);
  board.Tick();
  // ...and moving a line sideways while it glides does not end its glide.
  board.moveObjectTo(ids[1], 40, board.getObjectTop(ids[1]));
  TickUntilStill();
  EXPECT_EQ(board.getObjectTop(ids[0]), 100 - 21 + 36);
  for (std::size_t i = 1; i < ids.size(); ++i) {
    EXPECT_EQ(board.getObjectTop(ids[i]) - board.getObjectTop(ids[i - 1]), 36) << i;
  }
  EXPECT_EQ(board.Objects().at(ids[1]).rect.left, 40);
}

// One tick takes the object to 90 with 40 pixels still to go. The move sets it at 200 and the rest
// of the glide goes on from there, ending at 160.
TEST_F(BoardModelTest, MoveDuringAGlideKeepsTheRestOfTheGlide) {
  const int id = Add(100);
  board.glideObject(id, 10, 50, -50);
  board.Tick();
  board.moveObjectTo(id, 10, 200);
  TickUntilStill();
  EXPECT_EQ(board.getObjectTop(id), 160);
}

TEST_F(BoardModelTest, ObjectsAreAddedMeasuredAndRemoved) {
  measure.widths["Hello"] = 41;
  ObjectUnit unit{"Hello", 0, 0};
  unit.width = board.measureObjectWidth(unit);
  unit.height = board.measureObjectHeight(unit);
  const int first = board.addObject(unit, -5, 20);
  const int second = board.addObject(unit, 0, 50);
  EXPECT_NE(first, second);
  EXPECT_EQ(board.getObjectWidth(first), 41);
  EXPECT_EQ(board.getObjectHeight(first), 16);
  // The object is removed in the middle of a glide, and the glide has to go with it or the board
  // would go on counting as moving.
  board.glideObject(first, 1, 10, 10);
  board.removeObject(first);
  EXPECT_FALSE(board.IsGliding());
  EXPECT_EQ(board.Objects().size(), 1u);
  // An id that is gone reads as top 0, which is also a valid position. RectOfObject is the call
  // that can tell the two apart.
  EXPECT_EQ(board.getObjectTop(first), 0);
  board.moveObjectTo(first, 1, 1);  // an id the board no longer holds is passed over
  EXPECT_EQ(board.Objects().size(), 1u);
}

TEST_F(BoardModelTest, IdsStayTheirsThroughRemovalsAndAnEmptyBoard) {
  const int a = Add(0);
  const int b = Add(20);
  const int c = Add(40);
  // A reference and not a copy: it has to stay valid while another object is removed and a new one
  // is added.
  const BoardObject& held = board.Objects().at(c);
  board.removeObject(b);
  EXPECT_FALSE(board.RectOfObject(b));
  EXPECT_EQ(board.getObjectTop(c), 40);
  const int d = Add(60);
  EXPECT_GT(d, c);
  EXPECT_EQ(board.getObjectTop(d), 60);
  EXPECT_EQ(board.Objects().size(), 3u);
  EXPECT_EQ(held.rect.top, 40);  // an object looked up before is still there
  for (int id : {a, c, d}) board.removeObject(id);
  EXPECT_TRUE(board.Objects().empty());

  // A fresh board after an empty one: the old ids are gone, new ones work, none is reused.
  const int e = Add(80);
  EXPECT_GT(e, d);
  // Removed ids, 0, a negative id and one not yet given out all have to come back as no object.
  for (int old : {a, b, c, d, 0, -1, e + 1}) EXPECT_FALSE(board.RectOfObject(old)) << old;
  EXPECT_EQ(board.getObjectTop(e), 80);
  int visited = 0;
  board.ForEachObjectIn({0, 0, 100, 200}, [&](int id, const BoardObject&) {
    EXPECT_EQ(id, e);
    ++visited;
  });
  EXPECT_EQ(visited, 1);
}

// Gliding every object at once must leave each where gliding them one by one does, tick by tick,
// whatever glides they were in before.
struct GlideEveryCase {
  const char* name;
  // Brings a board into its starting state. It runs on both boards, so it may depend only on the
  // board and the ids it is given.
  std::function<void(BoardModel&, const std::vector<int>&)> before;
  int step;
  int distance;
  int dy;
};

void PrintTo(const GlideEveryCase& row, std::ostream* out) {
  *out << row.name;
}

class GlideEveryTest : public testing::TestWithParam<GlideEveryCase> {};

TEST_P(GlideEveryTest, EndsWhereGlidingEachObjectEnds) {
  const GlideEveryCase& c = GetParam();
  FixedMeasure measure;
  BoardModel each(measure);
  BoardModel every(measure);
  std::vector<int> ids;
  // ids is refilled for each board and keeps those of the second. They serve for both, because two
  // fresh boards given the same additions hand out the same ids.
  for (BoardModel* board : {&each, &every}) {
    ids.clear();
    for (int i = 0; i < 6; ++i) ids.push_back(board->addObject({"line", 28, 16}, 10, 30 * i));
    c.before(*board, ids);
  }
  for (int id : ids) each.glideObject(id, c.step, c.distance, c.dy);
  every.glideEveryObject(c.step, c.distance, c.dy);
  // Compared before each tick, so the state right after the glide was set is covered as well. 60
  // ticks are more than the longest case needs, and the last check confirms that it has ended.
  for (int tick = 0; tick < 60; ++tick) {
    ASSERT_EQ(each.IsGliding(), every.IsGliding()) << "tick " << tick;
    for (int id : ids) {
      ASSERT_EQ(each.getObjectTop(id), every.getObjectTop(id)) << "tick " << tick << " id " << id;
    }
    each.Tick();
    every.Tick();
  }
  EXPECT_FALSE(every.IsGliding());
}

void GlideAll(BoardModel& board, const std::vector<int>& ids, int step, int distance, int dy) {
  for (int id : ids) board.glideObject(id, step, distance, dy);
}

// Every object glided 20 pixels down alike, 2 a tick, then `ticks` ticks.
std::function<void(BoardModel&, const std::vector<int>&)> AfterSharedGlide(int ticks) {
  // ticks is captured by value because the returned function is called long after this one has
  // ended.
  return [ticks](BoardModel& board, const std::vector<int>& ids) {
    GlideAll(board, ids, 2, 20, 20);
    for (int i = 0; i < ticks; ++i) board.Tick();
  };
}

// The shared glide lasts 20 / 2 = 10 ticks, so 4 ticks stop it part way and 20 let it finish. Two
// cases first break the common movement, by a separate glide of one object or by a move. Distance
// 0 replaces a running glide with none, which stops the objects where they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlideEveryTest,
    testing::Values(GlideEveryCase{"Standing", [](BoardModel&, const std::vector<int>&) {}, 3, 30,
                                   -30},
                    GlideEveryCase{"HalfWayThroughASharedGlide", AfterSharedGlide(4), 3, 30, -30},
                    GlideEveryCase{"AfterASharedGlideEnded", AfterSharedGlide(20), 4, 37, 37},
                    GlideEveryCase{"OneObjectInAGlideOfItsOwn",
                                   [](BoardModel& b, const std::vector<int>& ids) {
                                     AfterSharedGlide(1)(b, ids);
                                     b.glideObject(ids[2], 1, 9, -9);
                                     b.Tick();
                                   },
                                   3, 30, 30},
                    GlideEveryCase{"AStopHalfWay", AfterSharedGlide(3), 3, 0, 0},
                    GlideEveryCase{"InOneTickAfterAMove",
                                   [](BoardModel& b, const std::vector<int>& ids) {
                                     GlideAll(b, ids, 2, 20, -20);
                                     b.Tick();
                                     b.moveObjectTo(ids[1], 50, 100);
                                   },
                                   0, 25, 25}),
    CaseName());

// The two overlap from x 20 to 50, where the one added later lies on top. Once it is fully
// transparent, the press goes through to the one below.
TEST_F(BoardModelTest, PressFindsTheTopmostVisibleObject) {
  const int below = board.addObject({"a", 50, 16}, 0, 0);
  const int above = board.addObject({"b", 50, 16}, 20, 0);
  EXPECT_EQ(board.ObjectAt(30, 5), above);
  EXPECT_EQ(board.ObjectAt(10, 5), below);
  board.setObjectTransparency(above, 100);
  EXPECT_EQ(board.ObjectAt(30, 5), below);
  EXPECT_EQ(board.ObjectAt(30, 40), std::nullopt);
}

TEST_F(BoardModelTest, TintAndTransparencyAreKept) {
  const int id = Add(0);
  board.setObjectTint(id, kRed, 100);
  board.setObjectTransparency(id, 33);
  EXPECT_EQ(board.Objects().at(id).tint, kRed);
  EXPECT_EQ(board.Objects().at(id).tintStrength, 100);
  EXPECT_EQ(board.Objects().at(id).transparency, 33);
  board.setObjectTint(id, std::nullopt, 0);
  EXPECT_EQ(board.Objects().at(id).tintStrength, 0);
}

TEST_F(BoardModelTest, RepaintsOnceATickCoveringEverythingThatMoved) {
  std::vector<Rect> repaints;
  board.SetRepaint([&](const Rect& area) { repaints.push_back(area); });
  const int a = Add(100);
  const int b = Add(200);
  board.glideObject(a, 4, 4, -4);
  board.glideObject(b, 4, 4, 4);
  // Adding objects and starting glides may already have asked for drawing; only what the tick asks
  // for counts here.
  repaints.clear();
  board.Tick();
  ASSERT_EQ(repaints.size(), 1u);
  // One object goes from 100 to 96, the other from 200 to 204. The area holds old and new places
  // of both: from 96 down to 204 + 16 = 220, so 124 high.
  EXPECT_EQ(repaints[0], (Rect{10, 96, 28, 124}));
}

TEST_F(BoardModelTest, PracticeMarksAndTextSizeRepaintTheWholeBoardInItsOwnPixels) {
  board.setRect({371, 40, 400, 300});  // where the board stands in its window
  const int a = Add(100);
  const int b = Add(140);
  std::vector<Rect> repaints;
  board.SetRepaint([&](const Rect& area) { repaints.push_back(area); });
  board.setRangeBar(a, b);
  board.setNote(b, "2/3");
  board.setTextSize(20);
  // One repaint for each of the three changes. The areas start at 0, 0 although the board stands
  // at 371, 40, so they are relative to the board.
  EXPECT_EQ(repaints, std::vector<Rect>(3, Rect{0, 0, 400, 300}));
  EXPECT_EQ(board.RangeBar().lastId, b);
  EXPECT_EQ(board.Note().text, "2/3");
  EXPECT_EQ(board.Objects().at(a).rect.height, 16 * 20 / 14);  // measured again at the new size

  // An empty note and a range whose first id is 0 both mean no mark, and the stored ids go back to
  // 0.
  board.setNote(b, "");
  board.setRangeBar(0, b);
  EXPECT_EQ(board.Note().id, 0);
  EXPECT_EQ(board.RangeBar().firstId, 0);
  // Asked again for no marks, by whichever line, the board has nothing to draw again.
  repaints.clear();
  board.setNote(a, "");
  board.setRangeBar(a, 0);
  EXPECT_TRUE(repaints.empty());
}

TEST_F(BoardModelTest, ATickThatMovesEveryObjectAlikeScrollsInsteadOfRepainting) {
  std::vector<Rect> repaints;
  std::vector<int> scrolls;
  board.SetRepaint([&](const Rect& area) { repaints.push_back(area); });
  // Packs both values into one number, which works while the remainder is below 100: 5 pixels up
  // with 7 to go gives -493.
  board.SetScrolled([&](int dy, int remaining) { scrolls.push_back(dy * 100 + remaining); });
  const std::vector<int> ids = {Add(100), Add(136), Add(172)};
  for (int id : ids) board.glideObject(id, 5, 12, -12);
  repaints.clear();
  TickUntilStill();
  // A distance of 12 in steps of 5 goes 5, 5, 2, with 7, 2 and 0 left after each tick.
  EXPECT_EQ(scrolls, (std::vector<int>{-500 + 7, -500 + 2, -200 + 0}));  // moved, and still to go
  EXPECT_TRUE(repaints.empty());
  EXPECT_EQ(board.getObjectTop(ids[2]), 160);

  // One object left out of the glide: the others move against it, and the area is repainted.
  scrolls.clear();
  for (int id : {ids[0], ids[1]}) board.glideObject(id, 5, 5, 5);
  repaints.clear();
  board.Tick();
  EXPECT_TRUE(scrolls.empty());
  EXPECT_EQ(repaints.size(), 1u);
}

}  // namespace
}  // namespace vellumo
