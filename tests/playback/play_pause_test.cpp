/*
 * Drives the play/pause toggle through the whole program with a fake player, and checks the player
 * call, the session's play state and the two captions together. The session's state alone picks
 * the call: playing sends a pause, paused sends a play. The label then names the new state, while
 * the button names what the next click will do. Opening a lesson also sets that state, so the
 * toggle after it starts from playing.
 */
#include "playback/play_pause.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

struct ToggleCase {
  const char* name;
  PlayState playState;
  std::vector<std::string> calls;
  std::string newPlayState;
  std::string newButtonCaption;
};

// Must stay in the namespace of ToggleCase: GoogleTest finds it by argument lookup and prints the
// row's name instead of its bytes.
void PrintTo(const ToggleCase& row, std::ostream* out) {
  *out << row.name;
}

class TogglePlayPauseTest : public testing::TestWithParam<ToggleCase> {};

TEST_P(TogglePlayPauseTest, FollowsThePlayStateAndWritesBothCaptions) {
  const ToggleCase& c = GetParam();
  ProgramFixture app;
  app.Start();
  // Set directly, not by a first toggle, because the whole call list is compared below and has to
  // hold this one click.
  app.program.state().State = c.playState;
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(app.play.player.calls, c.calls);
  EXPECT_EQ(app.play.playStateLabel.caption(), c.newPlayState);
  EXPECT_EQ(app.reading.playPauseButton.caption(), c.newButtonCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TogglePlayPauseTest,
    testing::Values(ToggleCase{"PlayingPauses", PlayState::kPlaying, {"pause"}, "暂停", "点击播放"},
                    ToggleCase{"PausedPlays", PlayState::kPaused, {"play"}, "播放", "点击暂停"}),
    CaseName());

// The state is the session's: a caption changed by anyone else decides nothing.
TEST(TogglePlayPause, TheCaptionsShowTheStateAndAreNotReadBack) {
  ProgramFixture app;
  app.Start();
  // The label now says paused while the session is still playing. A toggle that read it back would
  // send "play", so the call and the state decide this test; the last caption would match either
  // way.
  app.play.playStateLabel.setCaption("暂停");
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(app.play.player.calls, std::vector<std::string>{"pause"});
  EXPECT_EQ(app.program.state().State, PlayState::kPaused);
  EXPECT_EQ(app.play.playStateLabel.caption(), "暂停");
}

TEST(TogglePlayPause, FirstUseWithNothingOpenPauses) {
  ProgramFixture app;
  app.Start();
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(app.play.player.calls, std::vector<std::string>{"pause"});
  EXPECT_EQ(app.play.playStateLabel.caption(), "暂停");
  EXPECT_EQ(app.reading.playPauseButton.caption(), "点击播放");
}

TEST(TogglePlayPause, ALessonOpenedWhilePausedPlaysAndTheFirstTogglePausesIt) {
  ProgramFixture app;
  app.Start();
  app.program.OnPlayPauseClicked();  // paused
  app.play.folderBox.setFolder("D:\\Book1");
  app.play.lessonList.items = {"Unit3.mp3"};
  app.play.lessonList.selected = 0;
  app.program.OnLessonSelected();
  EXPECT_EQ(app.play.player.calls.back(), "play");
  EXPECT_EQ(app.play.playStateLabel.caption(), "播放");
  // Dropped so that the next comparison sees the toggle's own call and not those of opening the
  // lesson.
  app.play.player.calls.clear();

  app.program.OnPlayPauseClicked();  // heard at once: it pauses
  EXPECT_EQ(app.play.player.calls, std::vector<std::string>{"pause"});
  EXPECT_EQ(app.play.playStateLabel.caption(), "暂停");
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(app.play.player.calls.back(), "play");
}

}  // namespace
}  // namespace vellumo
