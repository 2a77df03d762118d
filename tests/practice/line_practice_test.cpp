#include "practice/line_practice.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// A lesson of four lines at 0, 1.5, 5 and 12.34 s, playing; line 2 current.
class SentenceModeTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    app.play.player.SetMediaOpen(true);
    app.program.OnOpenStateChange(kMediaOpen);
    PlaceLines(state(), app.reading.board, {0, 1500, 5000, 12340}, 16, 200);
    state().CurrentLineIndex = 2;
  }
  void Click(int line) {
    app.program.OnObjectEvent(state().SubtitleBoardIds[line], 0);
    app.program.OnClickEvent(0);
  }
  void FireAt(double seconds) {
    app.play.player.position = seconds;
    app.program.OnPracticeTimer();
  }
  SharedState& state() { return app.program.state(); }
  std::vector<std::string>& calls() { return app.play.player.calls; }
  int timer() { return app.practiceTimer.interval(); }
  std::string playState() { return app.play.playStateLabel.caption(); }

  ProgramFixture app;
};

TEST_F(SentenceModeTest, OffAClickOnlySeeksAsAlways) {
  calls().clear();
  Click(2);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 1.5"});
  EXPECT_EQ(timer(), 0);
}

TEST_F(SentenceModeTest, OnALinePlaysAloneAndPausesWhereTheNextStartsAndStaysCurrent) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  calls().clear();
  Click(2);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 1.5"});
  EXPECT_EQ(timer(), 3500);  // 5.000 - 1.500

  FireAt(3.0);  // early (the player started late): armed again for what is left
  EXPECT_EQ(timer(), 2000);
  EXPECT_EQ(playState(), "播放");

  FireAt(4.98);  // within the tolerance of 5.000
  EXPECT_EQ(calls().back(), "pause");
  EXPECT_EQ(playState(), "暂停");
  EXPECT_TRUE(app.program.Practice().IsHolding());

  // The clock, in the next line's second, leaves the board alone: line 2 stays current.
  app.play.player.position = 5.0;
  app.program.OnPlayClockTick();
  app.program.OnLineTimer();
  EXPECT_EQ(state().CurrentLineIndex, 2);
  EXPECT_EQ(app.play.window.caption(), "Vellumo 00:05");

  // Resumed by hand, playback and the board go on.
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(calls().back(), "play");
  app.program.OnPlayClockTick();
  EXPECT_EQ(state().CurrentLineIndex, 3);
}

TEST_F(SentenceModeTest, TheClockHavingMovedOnTheLineIsMadeCurrentAgain) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(2);
  StepSubtitleBoard(state(), app.reading.board, 1);  // the line timer came first
  FireAt(5.0);
  EXPECT_EQ(state().CurrentLineIndex, 2);
}

TEST_F(SentenceModeTest, AKeyOrAClickWhilePausedPlaysTheLine) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  app.program.OnPlayPauseClicked();  // paused
  calls().clear();
  app.program.OnLearnerAction(LearnerAction::kNextLine);  // line 3, from 5 s to 12.34 s
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 5", "play"}));
  EXPECT_EQ(timer(), 7340);
}

TEST_F(SentenceModeTest, TheLastLinePlaysToTheEndOfTheRecording) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(4);
  EXPECT_EQ(timer(), 0);
}

TEST_F(SentenceModeTest, PausingInsideTheLineAndTurningTheModeOff) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(2);
  app.program.OnPlayPauseClicked();  // paused by hand at 2.0 s
  FireAt(2.0);
  EXPECT_EQ(timer(), 3000);
  EXPECT_EQ(playState(), "暂停");  // the mode does not toggle a pause it did not make
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);  // off
  EXPECT_EQ(timer(), 0);
  EXPECT_FALSE(app.program.Practice().SentenceOn());
}

}  // namespace
}  // namespace vellumo
