/*
 * Checks how the board follows the play clock. StepSubtitleBoard moves the current line by a
 * number of lines and fades those around it; SyncSubtitles works out that number from the lines
 * starting in the given second. A line one ahead waits on the line timer for the milliseconds past
 * the whole second, and OnLineTimer then takes the pending step, while a longer or backward step
 * is taken at once. Steps start a glide, so tops are read once the board is still.
 */
#include "board/subtitle_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/board_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_controls.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {
namespace {

class SubtitleScrollerTest : public testing::Test {
 protected:
  // A board 400 wide and 700 high with lines 14 high: the pitch is 34, k is 10.
  void Load(const std::vector<std::int32_t>& times, int height = 14, int boardHeight = 700) {
    state.SubtitleLineGap = 20;
    board.setRect({0, 0, 400, boardHeight});
    PlaceLines(state, board, times, height, boardHeight / 2);
    state.CurrentLineIndex = 1;
  }
  int Id(int line) { return state.SubtitleBoardIds[line]; }
  const BoardObject& Line(int line) { return board.Objects().at(Id(line)); }
  void Sync(int seconds) { SyncSubtitles(state, state, board, lineTimer, seconds); }

  SharedState state;
  FixedMeasure measure;
  BoardModel board{measure};
  FakeTimer lineTimer{0};
};

// Line i starts at i.5 s, so second i holds exactly that line, and a line one ahead has 500 ms to
// wait.
std::vector<std::int32_t> EverySecond(int count) {
  std::vector<std::int32_t> times;
  for (int i = 1; i <= count; ++i) times.push_back(i * 1000 + 500);
  return times;
}

TEST_F(SubtitleScrollerTest, StepCentresTheTargetInRedAndFadesItsNeighbours) {
  Load(EverySecond(30));
  StepSubtitleBoard(state, state, board, 14);
  EXPECT_EQ(state.CurrentLineIndex, 15);
  TickUntilStill(board);
  EXPECT_EQ(board.getObjectTop(Id(15)), 350);
  EXPECT_EQ(Line(15).tint, kRed);
  EXPECT_EQ(Line(15).tintStrength, 100);
  EXPECT_EQ(Line(15).transparency, 0);
  EXPECT_EQ(Line(15).rect.left, 160);  // (400 - 80) / 2
  // k is trunc(350 / 34) = 10, and the transparency at distance j is 100 * (j - 1) / k: direct
  // neighbours stay opaque and distance 11 is fully transparent.
  const int fades[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  for (int j = 1; j <= 11; ++j) {
    EXPECT_EQ(Line(15 + j).transparency, fades[j - 1]) << j;
    EXPECT_EQ(Line(15 - j).transparency, fades[j - 1]) << j;
  }
  // Lines farther than k + 1 away are not touched, and all keep their spacing.
  EXPECT_EQ(Line(27).transparency, 0);
  for (int i = 2; i <= 30; ++i)
    EXPECT_EQ(board.getObjectTop(Id(i)) - board.getObjectTop(Id(i - 1)), 34);
}

struct FadeCase {
  const char* name;
  int k;
  std::vector<int> fades;  // for distances 1 .. k + 1
};

void PrintTo(const FadeCase& row, std::ostream* out) {
  *out << row.name;
}

class FadeTest : public testing::TestWithParam<FadeCase> {};

TEST_P(FadeTest, LinearAndTruncated) {
  const FadeCase& c = GetParam();
  for (int j = 1; j <= c.k + 1; ++j) EXPECT_EQ(FadeAtDistance(j, c.k), c.fades[j - 1]) << j;
}

// ThreePitches shows the truncation: 100 / 3 gives 33 and 200 / 3 gives 66. With k = 0 only
// distance 1 is in range, and it must give 0 although the linear formula would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTest,
    testing::Values(FadeCase{"TenPitches", 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                    FadeCase{"ThreePitches", 3, {0, 33, 66, 100}},
                    FadeCase{"NoWholePitch", 0, {0}}),
    CaseName());

TEST_F(SubtitleScrollerTest, HalfABoardLowerThanAPitchSetsOnlyTheNextLines) {
  Load(EverySecond(6), 14, 60);  // k = trunc(30 / 34) = 0
  board.setObjectTransparency(Id(5), 77);
  StepSubtitleBoard(state, state, board, 2);
  EXPECT_EQ(Line(2).transparency, 0);
  EXPECT_EQ(Line(4).transparency, 0);
  EXPECT_EQ(Line(4).tintStrength, 0);
  EXPECT_EQ(Line(5).transparency, 77);
}

TEST_F(SubtitleScrollerTest, SeekBackStepsAtOnceAndGlidesDownByThePitches) {
  Load(EverySecond(40));
  StepSubtitleBoard(state, state, board, 29);
  TickUntilStill(board);
  const int topOfLine1 = board.getObjectTop(Id(1));

  Sync(12);  // line 12 starts at 12.5 s
  EXPECT_EQ(state.PendingLineStep, -18);
  EXPECT_EQ(state.CurrentLineIndex, 12);
  EXPECT_FALSE(lineTimer.IsArmed());
  TickUntilStill(board);
  EXPECT_EQ(board.getObjectTop(Id(1)) - topOfLine1, 18 * 34);
  EXPECT_EQ(board.getObjectTop(Id(12)), 350);
}

TEST_F(SubtitleScrollerTest, TwoLinesInOneSecondBecomeCurrentThroughTheTimer) {
  std::vector<std::int32_t> times = EverySecond(10);
  times[6] = 42300;  // line 7
  times[7] = 42800;  // line 8
  Load(times);
  StepSubtitleBoard(state, state, board, 5);  // line 6 current

  Sync(42);
  EXPECT_EQ(state.PendingLineStep, 1);
  EXPECT_EQ(lineTimer.interval(), 300);
  Sync(42);  // the next tick of the same second keeps the first countdown
  EXPECT_EQ(lineTimer.armings, 1);

  OnLineTimer(state, state, board, lineTimer);
  EXPECT_EQ(state.CurrentLineIndex, 7);
  EXPECT_FALSE(lineTimer.IsArmed());

  Sync(42);  // line 7 is current now; line 8 is one ahead
  EXPECT_EQ(lineTimer.interval(), 800);
  OnLineTimer(state, state, board, lineTimer);
  EXPECT_EQ(state.CurrentLineIndex, 8);
}

TEST_F(SubtitleScrollerTest, ALineStartingOnTheSecondStepsAtOnce) {
  std::vector<std::int32_t> times = EverySecond(5);
  times[3] = 7000;  // line 4
  Load(times);
  StepSubtitleBoard(state, state, board, 2);
  Sync(7);
  EXPECT_EQ(state.CurrentLineIndex, 4);
  EXPECT_FALSE(lineTimer.IsArmed());
}

TEST_F(SubtitleScrollerTest, SecondZeroAndSecondsWithoutANewLineDoNothing) {
  Load({0, 0, 0, 1500, 5500});
  StepSubtitleBoard(state, state, board, 2);
  Sync(0);
  Sync(3);
  Sync(99);
  EXPECT_EQ(state.CurrentLineIndex, 3);
  EXPECT_FALSE(lineTimer.IsArmed());
  Sync(1);  // line 4 is one ahead
  EXPECT_EQ(lineTimer.interval(), 500);
}

TEST_F(SubtitleScrollerTest, StepsOutsideTheLinesAreIgnoredWhole) {
  Load(EverySecond(10));
  StepSubtitleBoard(state, state, board, 8);  // line 9 current
  TickUntilStill(board);
  for (int step : {2, 11, -9, -100}) {
    StepSubtitleBoard(state, state, board, step);
    EXPECT_EQ(state.CurrentLineIndex, 9) << step;
    EXPECT_FALSE(board.IsGliding()) << step;
  }
}

// The lines of a second are found by halving when the times ascend, and through an index by
// second when they do not: every second of a random lesson, from every current line, gives the
// same step and timer as walking every line would.
std::pair<std::int32_t, int> WalkingEveryLine(const std::vector<std::int32_t>& times,
                                              std::int32_t current, std::int32_t seconds) {
  // Gives the expected current line and timer interval, 0 meaning no timer. When the line found is
  // already current the walk goes on, so a second line in the same second is still found.
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (times[i] / 1000 != seconds) continue;
    const auto step = static_cast<std::int32_t>(i + 1) - current;
    // A line further ahead or behind decides at once, before later lines of the same second are
    // looked at.
    if (step < 0 || step > 1) return {static_cast<std::int32_t>(i + 1), 0};
    if (step == 1) {
      const int delay = times[i] - seconds * 1000;
      return delay == 0 ? std::pair{current + 1, 0} : std::pair{current, delay};
    }
  }
  return {current, 0};
}

TEST(SyncSubtitles, FindsTheLinesOfASecondAsWalkingEveryLineWould) {
  std::mt19937 random(7);
  for (const bool ascending : {true, false}) {
    std::vector<std::int32_t> times;
    for (std::int32_t t = 0, i = 0; i < 60; ++i) {
      t += static_cast<std::int32_t>(random() % 1800);  // some seconds hold two lines, some none
      times.push_back(t);
    }
    if (!ascending) std::shuffle(times.begin() + 10, times.end(), random);
    for (std::int32_t current = 1; current <= 60; current += 7) {
      // Second 0 is left out because the sync ignores it and the walk does not. Sixty gaps of at
      // most 1799 ms end before 108 s, so the range also covers seconds past the last line.
      for (std::int32_t seconds = 1; seconds <= 60 * 2; ++seconds) {
        // Board, state and timer are new for each pair, since a step or countdown left from the
        // previous second would change the result.
        FixedMeasure measure;
        BoardModel board{measure};
        board.setRect({0, 0, 400, 300});
        SharedState state;
        PlaceLines(state, board, times, 16, 0);
        EXPECT_EQ(state.SubtitleLinesBySecond.empty(), ascending);
        state.CurrentLineIndex = current;
        FakeTimer lineTimer{0};
        SyncSubtitles(state, state, board, lineTimer, seconds);
        ASSERT_EQ(std::pair(state.CurrentLineIndex, lineTimer.interval()),
                  WalkingEveryLine(times, current, seconds))
            << (ascending ? "ascending" : "shuffled") << ", second " << seconds << ", line "
            << current;
      }
    }
  }
}

TEST_F(SubtitleScrollerTest, NoLinesNoStep) {
  StepSubtitleBoard(state, state, board, 2);
  Sync(5);
  EXPECT_EQ(state.CurrentLineIndex, 0);
}

}  // namespace
}  // namespace vellumo
