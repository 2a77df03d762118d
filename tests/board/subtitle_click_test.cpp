#include "board/subtitle_click.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

class SubtitleClickTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    app.play.player.SetMediaOpen(true);
  }
  void Load(const std::vector<std::int32_t>& times) {
    for (std::int32_t id : state().SubtitleBoardIds) app.reading.board.removeObject(id);
    state().SubtitleBoardIds.Clear();
    state().SubtitleTimes.Clear();
    PlaceLines(state(), app.reading.board, times, 16, 200);
    state().CurrentLineIndex = 1;
    StepSubtitleBoard(state(), state(), app.reading.board, 2);
  }
  void Click(int line) {
    app.program.OnObjectEvent(state().SubtitleBoardIds[line], 0);
    app.program.OnClickEvent(0);
  }
  SharedState& state() { return app.program.state(); }
  std::vector<std::string>& calls() { return app.play.player.calls; }

  ProgramFixture app;
};

TEST_F(SubtitleClickTest, SeeksToTheStartOfTheClickedLine) {
  Load({0, 0, 5000, 12340, 20000});
  calls().clear();
  Click(4);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 12.34"});
  // The board follows on the next tick, not at the click.
  EXPECT_EQ(state().CurrentLineIndex, 3);
  app.program.OnPlayClockTick();
  EXPECT_EQ(state().CurrentLineIndex, 3);
  EXPECT_EQ(app.reading.lineTimer.interval(), 340);  // one ahead: through the line timer
}

TEST_F(SubtitleClickTest, AHeaderLineSeeksToZeroAndTheBoardWaits) {
  Load({0, 0, 5000, 12340, 20000});
  calls().clear();
  Click(1);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 0"});
  app.program.OnPlayClockTick();
  EXPECT_EQ(state().CurrentLineIndex, 3);
}

TEST_F(SubtitleClickTest, TheSecondOfTwoSameTimeLinesFollowsTheFirst) {
  Load({0, 0, 1000, 2000, 7250, 7250, 9000});
  calls().clear();
  Click(6);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 7.25"});
  app.program.OnPlayClockTick();
  EXPECT_EQ(state().CurrentLineIndex, 5);  // the first of the two, at once
  app.program.OnPlayClockTick();
  EXPECT_EQ(state().PendingLineStep, 1);  // the clicked one follows through the line timer
  app.program.OnLineTimer();
  EXPECT_EQ(state().CurrentLineIndex, 6);
}

TEST_F(SubtitleClickTest, AClickWithoutAnObjectEventReusesTheLastOne) {
  Load({0, 0, 5000, 12340, 20000});
  Click(5);
  calls().clear();
  app.program.OnClickEvent(0);
  EXPECT_EQ(calls(), std::vector<std::string>{"seek 20"});
}

TEST_F(SubtitleClickTest, AnIdFromAnEarlierLessonSeeksNowhere) {
  Load({0, 0, 5000, 12340, 20000});
  Click(4);
  Load({0, 3000, 6000});
  calls().clear();
  app.program.OnClickEvent(0);
  EXPECT_TRUE(calls().empty());
}

TEST_F(SubtitleClickTest, NoLessonNoSeek) {
  app.program.OnObjectEvent(7, 0);
  app.program.OnClickEvent(0);
  // The list was not cleared after SetUp, so the check looks for seeks instead of an empty list.
  EXPECT_TRUE(std::none_of(calls().begin(), calls().end(),
                           [](const std::string& call) { return call.starts_with("seek"); }));
}

}  // namespace
}  // namespace vellumo
