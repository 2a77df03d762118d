// Where the line keys count from: the line the last key started until the board has caught up,
// the board's line after.
#include "practice/play_spot.h"

#include <gtest/gtest.h>

#include "tests/support/fake_controls.h"

namespace vellumo {
namespace {

TEST(PlaySpot, KeysFasterThanTheClockCountFromTheLastKeysLine) {
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, 10, 3), 4);
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, 10, 3), 5) << "the board still shows 3";
  spot.OnClockTick();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kPreviousLine, 10, 5), 4) << "caught up at the tick";
}

TEST(PlaySpot, ALineThatBeginsLateInItsSecondCountsUntilTheLineTimerFires) {
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, 10, 3), 4);
  lineTimer.setInterval(700);  // the board steps to line 4 when it fires
  spot.OnClockTick();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kReplayLine, 10, 3), 4);
  spot.OnLineTimer();
  lineTimer.setInterval(0);
  EXPECT_EQ(spot.LineToStart(LearnerAction::kReplayLine, 10, 7), 7);
}

TEST(PlaySpot, NewLinesAndTheLessonsEndsAreTheBoards) {
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, 5, 5), 5) << "no line after the last";
  spot.ForgetLines();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kPreviousLine, 3, 1), 1);
  spot.ForgetLines();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, 0, 0), 0) << "no lesson open";
}

TEST(PlaySpot, TheRecordingsEndHoldsUntilPlayedOrMoved) {
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_FALSE(spot.RecordingEnded());
  spot.SetRecordingEnded(true);
  EXPECT_TRUE(spot.RecordingEnded());
  spot.SetRecordingEnded(false);
  EXPECT_FALSE(spot.RecordingEnded());
}

}  // namespace
}  // namespace vellumo
