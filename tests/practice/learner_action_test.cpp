#include "practice/learner_action.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

struct KeyCase {
  const char* name;
  double position;  // where playback is when the key comes, in seconds
  LearnerAction action;
  std::vector<std::string> calls;  // what the player is asked
};

void PrintTo(const KeyCase& row, std::ostream* out) {
  *out << row.name;
}

class LearnerActionTest : public testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override {
    app.Start();
    app.play.player.SetMediaOpen(true);
    PlaceLines(state(), app.reading.board, {0, 1500, 5000, 12340}, 16, 200);
    state().CurrentLineIndex = 1;
  }
  SharedState& state() { return app.program.state(); }

  ProgramFixture app;
};

// Line keys seek as a click on the line would, counting from the line being spoken whichever the
// board shows; the board follows with the clock, as after a click.
TEST_P(LearnerActionTest, SeeksToTheLineAClickWouldSeekTo) {
  app.play.player.position = GetParam().position;
  app.play.player.calls.clear();
  app.program.OnLearnerAction(GetParam().action);
  EXPECT_EQ(app.play.player.calls, GetParam().calls);
  EXPECT_EQ(state().CurrentLineIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LearnerActionTest,
    testing::Values(KeyCase{"NextLine", 1.6, LearnerAction::kNextLine, {"seek 5"}},
                    KeyCase{"PreviousLine", 5.0, LearnerAction::kPreviousLine, {"seek 1.5"}},
                    KeyCase{"ReplayLine", 13.0, LearnerAction::kReplayLine, {"seek 12.34"}},
                    KeyCase{"NoLineAfterTheLast", 12.5, LearnerAction::kNextLine, {"seek 12.34"}},
                    KeyCase{"NoLineBeforeTheFirst", 0.2, LearnerAction::kPreviousLine,
                            {"seek 0"}}),
    CaseName());

// Keys pressed faster than the clock moves the board: every press counts.
TEST_F(LearnerActionTest, EveryQuickPressCountsAndTheClockCatchesUp) {
  app.play.player.position = 12.5;
  app.play.player.calls.clear();
  for (int i = 0; i < 3; ++i) app.program.OnLearnerAction(LearnerAction::kPreviousLine);
  EXPECT_EQ(app.play.player.calls, (std::vector<std::string>{"seek 5", "seek 1.5", "seek 0"}));
  app.program.OnPlayClockTick();  // the clock caught up; from now on the position counts again
  app.play.player.position = 1.6;  // the player's own seek bar
  app.play.player.calls.clear();
  app.program.OnLearnerAction(LearnerAction::kNextLine);
  EXPECT_EQ(app.play.player.calls, std::vector<std::string>{"seek 5"});
}

// A line that starts late in its second becomes current when that second's line timer fires;
// a key pressed before then counts from the line the last key started, not the one before it.
TEST_F(LearnerActionTest, AKeyBeforeTheBoardReachesALateLineCountsFromThatLine) {
  state().CurrentLineIndex = 1;
  app.play.player.calls.clear();
  app.program.OnLearnerAction(LearnerAction::kNextLine);  // to 1.5 s
  app.play.player.position = 1.5;
  app.program.OnPlayClockTick();  // second 1: the board steps to the line half a second on
  ASSERT_EQ(state().CurrentLineIndex, 1);
  app.play.player.position = 1.9;
  app.program.OnPlayClockTick();
  app.program.OnLearnerAction(LearnerAction::kNextLine);
  EXPECT_EQ(app.play.player.calls, (std::vector<std::string>{"seek 1.5", "seek 5"}));
}

TEST(LearnerAction, KeysForTheButtonsDoWhatTheButtonsDo) {
  ProgramFixture app;
  app.Start();
  app.play.folderBox.setFolder("D:\\Book1");
  app.play.lessonList.items = {"Unit3.mp3"};
  app.play.lessonList.selected = 0;
  app.files.AddFile("D:\\Book1\\Unit3/1.jpg", "page 1");
  app.files.AddFile("D:\\Book1\\Unit3/2.jpg", "page 2");
  app.program.OnLearnerAction(LearnerAction::kNextPage);
  EXPECT_EQ(app.reading.pageCounter.caption(), "2");
  app.program.OnLearnerAction(LearnerAction::kPreviousPage);
  EXPECT_EQ(app.reading.pageCounter.caption(), "1");
  app.program.OnLearnerAction(LearnerAction::kPlayPause);
  EXPECT_EQ(app.play.playStateLabel.caption(), "暂停");
  app.program.OnLearnerAction(LearnerAction::kPlayPause);
  EXPECT_EQ(app.play.playStateLabel.caption(), "播放");
}

}  // namespace
}  // namespace vellumo
