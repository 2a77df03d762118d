#include "playback/play_clock.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

class PlayClockTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    app.play.folderBox.setFolder("D:\\Book1");
    app.play.lessonList.items = {"Unit3.mp3"};
    app.play.lessonList.selected = 0;
    for (int page = 1; page <= 8; ++page) {
      app.files.AddFile("D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg",
                        "page " + std::to_string(page));
    }
    app.play.player.SetMediaOpen(true);
  }
  void TickAt(double seconds) {
    app.play.player.position = seconds;
    app.program.OnPlayClockTick();
  }
  SharedState& state() { return app.program.state(); }

  ProgramFixture app;
};

struct ClockCase {
  const char* name;
  double position;
  std::string clock;
};

void PrintTo(const ClockCase& row, std::ostream* out) {
  *out << row.name;
}

class ClockTextTest : public PlayClockTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTextTest, ShowsWholeSecondsInTheCaption) {
  TickAt(GetParam().position);
  EXPECT_EQ(app.play.clockLabel.caption(), GetParam().clock);
  EXPECT_EQ(app.play.window.caption(), "Vellumo " + GetParam().clock);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTextTest,
                         testing::Values(ClockCase{"Start", 0.0, "00:00"},
                                         ClockCase{"TruncatedNotRounded", 9.99, "00:09"},
                                         ClockCase{"OneMinuteFive", 65.0, "01:05"},
                                         ClockCase{"JustBeforeTen", 599.0, "09:59"},
                                         ClockCase{"Ten", 600.0, "10:00"},
                                         ClockCase{"TwelveThirtyFour", 754.4, "12:34"},
                                         ClockCase{"HundredMinutes", 6000.0, "100:00"},
                                         ClockCase{"HundredMinutesFive", 6005.3, "100:05"},
                                         ClockCase{"HundredNineFiftyNine", 6599.9, "109:59"},
                                         ClockCase{"OneHourFifty", 6600.0, "110:00"},
                                         ClockCase{"ThousandMinutes", 60000.0, "1000:00"}),
                         CaseName());

TEST_F(PlayClockTest, WithoutMediaATickDoesNothing) {
  app.play.player.SetMediaOpen(false);
  state().PageTurnTime(2) = "00:05";
  TickAt(5.0);
  EXPECT_EQ(app.play.window.caption(), "播放窗口 双击列表自动播放");
  EXPECT_EQ(app.play.clockLabel.caption(), "播放时间");
  EXPECT_EQ(state().PlayPositionSeconds, 0);
  EXPECT_EQ(app.reading.pagePicture.shows, 0);
  EXPECT_TRUE(state().CurrentMedia.IsEmpty());
}

// A marked page is read and shown once as its second begins, not again at every tick of it.
TEST_F(PlayClockTest, AMarkedSecondShowsItsPageOnceThroughAllItsTicks) {
  state().PageTurnTime(2) = "00:00";
  TickAt(0.1);
  const int reads = app.files.reads;
  TickAt(0.5);
  TickAt(0.9);
  EXPECT_EQ(app.reading.pageCounter.caption(), "2");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 2");
  EXPECT_EQ(app.reading.pagePicture.shows, 1);
  EXPECT_EQ(app.files.reads, reads);
  TickAt(1.0);
  EXPECT_EQ(app.reading.pagePicture.shows, 1);
}

// The position is read once a tick: on a desktop each reading is a round trip to the sound server,
// ten times a second.
TEST_F(PlayClockTest, ATickReadsThePositionOnce) {
  TickAt(3.2);
  const int reads = app.play.player.positionReads;
  TickAt(3.3);
  EXPECT_EQ(app.play.player.positionReads, reads + 1);
}

TEST_F(PlayClockTest, TwoPagesWithOneTimeLeaveTheLaterPage) {
  state().PageTurnTime(3) = "00:41";
  state().PageTurnTime(5) = "00:41";
  TickAt(41.5);
  EXPECT_EQ(app.reading.pageCounter.caption(), "5");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 5");
  EXPECT_EQ(app.reading.pagePicture.shows, 1);
}

// Past 100 minutes a page turns at its marked second as it does before: on the ticks of that
// second, not in the second before.
TEST_F(PlayClockTest, PagesMarkedFromHundredMinutesOnTurnAtTheirSecond) {
  state().PageTurnTime(3) = "100:05";
  state().PageTurnTime(4) = "109:59";
  TickAt(6004.0);
  TickAt(6004.9);
  EXPECT_EQ(app.reading.pageCounter.caption(), "1");
  TickAt(6005.0);
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 3");
  app.program.OnNextPageClicked();
  TickAt(6005.9);  // turned back within the marked second, as any
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  TickAt(6598.0);
  TickAt(6598.9);
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  TickAt(6599.0);
  EXPECT_EQ(app.reading.pageCounter.caption(), "4");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 4");
}

TEST_F(PlayClockTest, APageTurnedByHandInAMarkedSecondIsTurnedBack) {
  state().PageTurnTime(3) = "00:41";
  TickAt(41.0);
  app.program.OnNextPageClicked();
  EXPECT_EQ(app.reading.pageCounter.caption(), "4");
  TickAt(41.1);  // also while paused: the position stays in the marked second
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 3");
}

// Pages turn at their marked seconds; after a jump (a seek, a line clicked, a resumed position) the
// page is the one of the moment: the latest marked at or before it, page 1 before the first.
// In a word-timed line the clock marks the word being spoken on the board; in any other, none.
TEST_F(PlayClockTest, TheWordBeingSpokenIsMarkedInAWordTimedLine) {
  PlaceLines(state(), app.reading.board, {1000, 3000}, 16, 100);
  state().SubtitleObjects[1].caption = "Good morning";
  state().SubtitleWords[1] = {{0, 1000}, {5, 1400}};
  state().CurrentLineIndex = 1;
  const int line = state().SubtitleBoardIds[1];
  TickAt(1.1);
  EXPECT_EQ(app.reading.board.SpokenPart(), (BoardSpokenPart{line, 0, 4}));
  TickAt(1.5);
  EXPECT_EQ(app.reading.board.SpokenPart(), (BoardSpokenPart{line, 5, 12}));
  state().CurrentLineIndex = 2;
  TickAt(3.1);
  EXPECT_EQ(app.reading.board.SpokenPart(), BoardSpokenPart{});
}

TEST_F(PlayClockTest, AfterAJumpThePageIsTheOneOfTheMoment) {
  state().PageTurnTime(2) = "00:10";
  state().PageTurnTime(3) = "00:30";
  state().PageTurnTime(5) = "01:00";
  TickAt(0.5);
  EXPECT_EQ(app.reading.pageCounter.caption(), "1");
  TickAt(41.0);  // past two marks at once
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 3");
  const int shows = app.reading.pagePicture.shows;
  TickAt(41.5);
  EXPECT_EQ(app.reading.pagePicture.shows, shows);  // playing on: nothing new
  TickAt(12.0);                                     // back
  EXPECT_EQ(app.reading.pageCounter.caption(), "2");
  TickAt(5.0);
  EXPECT_EQ(app.reading.pageCounter.caption(), "1");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 1");
  // A page turned by hand stays while playback goes on between the marks.
  app.program.OnNextPageClicked();
  TickAt(5.1);
  TickAt(6.0);
  EXPECT_EQ(app.reading.pageCounter.caption(), "2");
}

TEST_F(PlayClockTest, TheHighlightFollowsThePosition) {
  PlaceLines(state(), app.reading.board, {0, 0, 1200, 2500, 3000}, 16, 300);
  state().CurrentLineIndex = 1;
  StepSubtitleBoard(state(), state(), app.reading.board, 2);
  TickAt(2.3);  // line 4 starts at 2.5 s: the line timer makes it current
  EXPECT_EQ(app.reading.lineTimer.interval(), 500);
  app.program.OnLineTimer();
  EXPECT_EQ(state().CurrentLineIndex, 4);
}

}  // namespace
}  // namespace vellumo
