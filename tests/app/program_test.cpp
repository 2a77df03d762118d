/*
 * Runs the program over the fakes of ProgramFixture, from start-up and the opening of media to the
 * destruction of either window. The tests call the event handlers directly, then read what the
 * fakes recorded. The player's release list carries most of the proof, as it keeps names in order
 * and so shows both what was let go and when.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

TEST(StartUp, OpensTheReadingWindowThenTakesThePlayerControls) {
  ProgramFixture app;
  app.Start();
  EXPECT_TRUE(app.reading.window.shown);
  EXPECT_FALSE(app.program.state().PlayerControls.IsEmpty());
  EXPECT_TRUE(app.program.state().CurrentMedia.IsEmpty());
  EXPECT_EQ(app.play.window.caption(), "播放窗口 双击列表自动播放");
  EXPECT_TRUE(app.play.lessonList.items.empty());
}

TEST(StartUp, BothWindowsMayAlwaysClose) {
  ProgramFixture app;
  EXPECT_TRUE(app.program.OnPlayWindowMayClose());
  EXPECT_TRUE(app.program.OnReadingWindowMayClose());
}

struct EndCase {
  const char* name;
  bool closePlayWindow;
  bool mediaOpen;
  std::vector<std::string> releases;
};

void PrintTo(const EndCase& row, std::ostream* out) {
  *out << row.name;
}

class EndProgramTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndProgramTest, ReleasesTheMediaThenTheControlsAndEndsWithZero) {
  const EndCase& c = GetParam();
  ProgramFixture app;
  app.Start();
  // Fills the shared state first, so that finding it empty at the end proves a clearing.
  app.program.state().SubtitleTimes.Append(1000);
  app.program.state().PageTurnTime(2) = "00:41";
  if (c.mediaOpen) {
    app.play.player.SetMediaOpen(true);
    app.program.OnOpenStateChange(OpenState::kOpen);
  }
  // Drops whatever start-up and opening released, leaving only the releases made by the end
  // itself.
  app.play.player.releases.clear();

  if (c.closePlayWindow) {
    app.program.OnPlayWindowDestroyed();
  } else {
    app.program.OnReadingWindowDestroyed();
  }
  EXPECT_EQ(app.play.player.releases, c.releases);
  // Exactly one exit code: a second request to end would make the list longer and fail here.
  EXPECT_EQ(app.process.exitCodes, std::vector<int>{0});
  EXPECT_TRUE(app.program.state().SubtitleTimes.empty());
  EXPECT_TRUE(app.program.state().PageTurnTime(2).empty());

  // The clean-up runs once, however the end comes.
  app.program.RunExitCleanUp();
  EXPECT_EQ(app.play.player.releases, c.releases);
}

// BeforeAnyLesson never reports an open, so no media reference is stored and only "controls" is
// released.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndProgramTest,
    testing::Values(EndCase{"PlayWindowWhilePlaying", true, true, {"media", "controls"}},
                    EndCase{"ReadingWindowWhilePlaying", false, true, {"media", "controls"}},
                    EndCase{"BeforeAnyLesson", true, false, {"controls"}}),
    CaseName());

TEST(PlayerReferences, StoringANewReferenceReleasesTheOldOne) {
  ProgramFixture app;
  app.play.player.SetMediaOpen(true);
  app.program.OnOpenStateChange(OpenState::kOpen);
  // The first open has no older reference to replace; the second one does, which gives the single
  // "media".
  EXPECT_TRUE(app.play.player.releases.empty());
  app.program.OnOpenStateChange(OpenState::kOpen);
  EXPECT_EQ(app.play.player.releases, std::vector<std::string>{"media"});
  app.program.OnOpenStateChange(OpenState::kOpening);  // any other open state does nothing
  EXPECT_EQ(app.play.player.releases, std::vector<std::string>{"media"});
}

}  // namespace
}  // namespace vellumo
