#include "practice/line_practice.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// A lesson of four lines at 0, 1.5, 5 and 12.34 s, playing; line 2 current.
class LinePracticeTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    app.play.player.SetMediaOpen(true);
    app.program.OnOpenStateChange(OpenState::kOpen);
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
  void TickAt(double seconds) {
    app.play.player.position = seconds;
    app.program.OnPlayClockTick();
  }
  void Press(LearnerAction action, int times = 1) {
    for (int i = 0; i < times; ++i) app.program.OnLearnerAction(action);
  }
  const BoardNote& note() { return app.reading.board.Note(); }
  const BoardRangeBar& bar() { return app.reading.board.RangeBar(); }
  int id(int line) { return state().SubtitleBoardIds[line]; }
  SharedState& state() { return app.program.state(); }
  std::vector<std::string>& calls() { return app.play.player.calls; }
  int timer() { return app.practiceTimer.interval(); }
  std::string playState() { return app.play.playStateLabel.caption(); }

  ProgramFixture app;
};

TEST_F(LinePracticeTest, OffAClickOnlySeeksAsAlways) {
  calls().clear();
  Click(2);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 1.5"});
  EXPECT_EQ(timer(), 0);
}

TEST_F(LinePracticeTest, OnALinePlaysAloneAndPausesWhereTheNextStartsAndStaysCurrent) {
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

TEST_F(LinePracticeTest, TheClockHavingMovedOnTheLineIsMadeCurrentAgain) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(2);
  StepSubtitleBoard(state(), state(), app.reading.board, 1);  // the line timer came first
  FireAt(5.0);
  EXPECT_EQ(state().CurrentLineIndex, 2);
}

TEST_F(LinePracticeTest, AKeyOrAClickWhilePausedPlaysTheLine) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  app.program.OnPlayPauseClicked();  // paused
  app.play.player.position = 2.0;
  calls().clear();
  app.program.OnLearnerAction(LearnerAction::kNextLine);  // line 3, from 5 s to 12.34 s
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 5", "play"}));
  EXPECT_EQ(timer(), 7340);
}

TEST_F(LinePracticeTest, AnotherLineStartedDuringTheSentenceIsTheOneThatPausesAtItsEnd) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(2);
  Click(3);  // 5 s to 12.34 s
  EXPECT_EQ(timer(), 7340);
  FireAt(5.0);  // line 2's end, but line 3 plays now
  EXPECT_EQ(playState(), "播放");
  FireAt(12.34);
  EXPECT_EQ(playState(), "暂停");
  EXPECT_EQ(state().CurrentLineIndex, 3);
}

// Subtitle cues say where each line ends: a line stops there, not where the next one starts, and
// the last line stops too.
TEST_F(LinePracticeTest, ALineWithItsOwnEndPausesThere) {
  state().SubtitleEnds = {0, 1200, 4000, 4000, 13000};
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(2);
  EXPECT_EQ(timer(), 2500);  // 4.000 - 1.500
  FireAt(4.0);
  EXPECT_EQ(playState(), "暂停");
  Click(3);  // its end lies before its start: it ends where the next begins
  EXPECT_EQ(timer(), 7340);
  Click(4);
  EXPECT_EQ(timer(), 660);
}

TEST_F(LinePracticeTest, TheLastLinePlaysToTheEndOfTheRecording) {
  app.program.OnLearnerAction(LearnerAction::kSentenceMode);
  Click(4);
  EXPECT_EQ(timer(), 0);
}

TEST_F(LinePracticeTest, PausingInsideTheLineAndTurningTheModeOff) {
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

TEST_F(LinePracticeTest, RepeatCyclesThroughItsCounts) {
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Press(LearnerAction::kRepeatLine);
    seen.push_back(app.program.Practice().RepeatTimes());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 5, LinePractice::kUntilStopped, 0, 2}));
}

TEST_F(LinePracticeTest, RepeatPlaysTheLineAgainAfterAPauseAsLongAsTheLine) {
  app.play.player.position = 1.6;
  Press(LearnerAction::kRepeatLine);  // 2×
  TickAt(1.6);
  EXPECT_EQ(timer(), 3400);  // to line 2's end at 5 s
  EXPECT_EQ(note().id, id(2));
  EXPECT_EQ(note().text, "1/2");

  StepSubtitleBoard(state(), state(), app.reading.board, 1);  // the line timer came first
  FireAt(5.0);
  EXPECT_EQ(calls().back(), "pause");
  EXPECT_EQ(timer(), 3500);  // the line's own length: time to say it after the speaker
  EXPECT_EQ(state().CurrentLineIndex, 2);
  EXPECT_EQ(note().text, "2/2");
  TickAt(5.0);  // the clock, paused in line 3's second, leaves the line current
  EXPECT_EQ(state().CurrentLineIndex, 2);

  calls().clear();
  app.program.OnPracticeTimer();  // the pause is over
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 1.5", "play"}));
  EXPECT_EQ(timer(), 3500);
  FireAt(5.0);  // heard twice: playback goes on
  EXPECT_EQ(calls().back(), "play");
  EXPECT_EQ(playState(), "播放");
  TickAt(5.1);
  EXPECT_EQ(state().CurrentLineIndex, 3);
  EXPECT_EQ(note().id, id(3));
  EXPECT_EQ(note().text, "1/2");
}

TEST_F(LinePracticeTest, RepeatUntilStoppedAndItsPausesFollowTheSpeed) {
  app.play.player.position = 1.5;
  Press(LearnerAction::kRepeatLine, 4);  // until stopped
  Press(LearnerAction::kSlower, 3);      // 0.9, 0.75, 0.5
  EXPECT_EQ(app.play.player.rate, 0.5);
  TickAt(1.5);
  EXPECT_EQ(timer(), 7000);  // 3.5 s of the recording take 7 s
  for (int round = 2; round <= 4; ++round) {
    FireAt(5.0);
    EXPECT_EQ(timer(), 7000);
    EXPECT_EQ(note().text, std::to_string(round) + "/∞");
    app.program.OnPracticeTimer();
    EXPECT_EQ(calls().back(), "play");
  }
  // Turned off while waiting to repeat, playback goes on.
  FireAt(5.0);
  Press(LearnerAction::kRepeatLine);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(playState(), "播放");
  EXPECT_EQ(note().text, "");
}

TEST_F(LinePracticeTest, ARangeOfLinesLoops) {
  app.play.player.position = 2.0;
  Press(LearnerAction::kMarkRange);
  EXPECT_EQ(bar().firstId, id(2));
  EXPECT_EQ(bar().lastId, id(2));
  app.play.player.position = 6.0;
  Press(LearnerAction::kMarkRange);
  EXPECT_EQ(bar().firstId, id(2));
  EXPECT_EQ(bar().lastId, id(3));
  EXPECT_EQ(timer(), 6340);  // to the end of line 3

  calls().clear();
  FireAt(12.34);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 1.5"});  // playing: it goes on from A
  EXPECT_EQ(timer(), 0);                                     // nothing happens where line 2 ends
  TickAt(5.1);
  EXPECT_EQ(timer(), 7240);

  Press(LearnerAction::kMarkRange);  // once more: cleared
  EXPECT_EQ(bar().firstId, 0);
  EXPECT_EQ(timer(), 0);
}

TEST_F(LinePracticeTest, ARangeMarkedBackwardsAndOneEndingAtTheLastLine) {
  app.play.player.position = 12.5;
  Press(LearnerAction::kMarkRange);
  app.play.player.position = 5.5;
  Press(LearnerAction::kMarkRange);  // an earlier line: the range is lines 3 to 4
  EXPECT_EQ(app.program.Practice().RangeStart(), 3);
  EXPECT_EQ(app.program.Practice().RangeEnd(), 4);
  EXPECT_EQ(bar().firstId, id(3));
  EXPECT_EQ(bar().lastId, id(4));

  // The last line ends with the recording.
  TickAt(12.5);
  EXPECT_EQ(timer(), 0);
  calls().clear();
  app.play.player.position = 20.0;
  app.program.OnPlayStateChange(PlayerState::kStopped);
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 5", "play"}));  // stopped: played again
  EXPECT_EQ(playState(), "播放");
}

// The player's own ‖ and ▶ change the one play state: the captions, the keys, sentence mode and
// repeat all follow it.
TEST_F(LinePracticeTest, ThePlayersOwnPauseIsTheProgramsPause) {
  app.program.OnPlayStateChange(PlayerState::kPaused);  // the control bar's ‖
  EXPECT_EQ(playState(), "暂停");
  EXPECT_EQ(app.reading.playPauseButton.caption(), "点击播放");
  Press(LearnerAction::kSentenceMode);
  app.play.player.position = 2.0;
  calls().clear();
  Press(LearnerAction::kNextLine);  // line 3 plays alone
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 5", "play"}));
  EXPECT_EQ(playState(), "播放");
}

TEST_F(LinePracticeTest, ResumedByThePlayersOwnPlayARepeatStillPausesAtTheLinesEnd) {
  Press(LearnerAction::kRepeatLine);  // 2x
  Click(2);                           // 1.5 s to 5 s
  TickAt(3.0);
  app.program.OnPlayPauseClicked();                      // Space, mid-line
  app.program.OnPlayStateChange(PlayerState::kPlaying);  // the control bar's ▶
  EXPECT_EQ(playState(), "播放");
  calls().clear();
  FireAt(5.0);
  EXPECT_EQ(calls(), std::vector<std::string>{"pause"});  // the pause before the second play
  EXPECT_EQ(timer(), 3500);
}

TEST_F(LinePracticeTest, AfterTheRecordingEndsTheFirstPlayPausePlays) {
  app.play.player.position = 20.0;
  app.program.OnPlayStateChange(PlayerState::kStopped);
  EXPECT_EQ(playState(), "暂停");
  calls().clear();
  Press(LearnerAction::kPlayPause);
  EXPECT_EQ(calls(), std::vector<std::string>{"play"});
}

TEST_F(LinePracticeTest, SpeedStepsReachThePlayerAndTheSentenceTimer) {
  Press(LearnerAction::kFaster);
  EXPECT_EQ(calls().back(), "rate 1.1");
  Press(LearnerAction::kFaster, 9);
  EXPECT_EQ(app.play.player.rate, 2.0);
  Press(LearnerAction::kNormalSpeed);
  Press(LearnerAction::kSlower, 2);
  EXPECT_EQ(app.play.player.rate, 0.75);
  Press(LearnerAction::kSentenceMode);
  Click(2);
  EXPECT_EQ(timer(), 4667);  // 3.5 s of the recording at 0.75
}

TEST_F(LinePracticeTest, AWordIsHeardAloneAndTheKeysGoFromWordToWord) {
  // Line 2 ("line 2", from 1.5 s to 5 s) says "line" from 1.5 s and "2" from 2.4 s.
  state().SubtitleWords[2] = {{0, 1500}, {5, 2400}};
  app.play.player.position = 1.6;
  calls().clear();
  Press(LearnerAction::kNextWord);                             // the word being spoken
  EXPECT_EQ(calls(), (std::vector<std::string>{"seek 1.5"}));  // playing on from there
  EXPECT_EQ(timer(), 900);
  FireAt(2.39);
  EXPECT_EQ(calls().back(), "pause");
  EXPECT_FALSE(app.program.Practice().IsHolding()) << "a word's end is no sentence's";

  Press(LearnerAction::kNextWord);  // the next word, to the line's end
  EXPECT_EQ(calls()[calls().size() - 2], "seek 2.4");
  EXPECT_EQ(calls().back(), "play");
  EXPECT_EQ(timer(), 2600);
  Press(LearnerAction::kPreviousWord);  // back to the first
  EXPECT_EQ(calls().back(), "seek 1.5");
  EXPECT_EQ(timer(), 900);
  // A click on a line plays the line, as ever: the word's end no longer stops it.
  Click(3);
  FireAt(2.4);
  EXPECT_EQ(playState(), "播放");
}

}  // namespace
}  // namespace vellumo
