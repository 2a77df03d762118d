// A lesson opened over the fakes, then whatever a user and the player might do, in any order:
// clock ticks at any position, clicks on any object, page turns, resizes, screen modes, the
// learner's keys with sentence mode, and re-opening. The subtitle lists always stay as long as each
// other and as the board's objects, and a press finds what a look at every object finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/support/program_fixture.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

void RequireListsMatchTheBoard(vellumo::ProgramFixture& app) {
  const vellumo::SharedState& state = app.program.state();
  const std::int32_t lines = state.SubtitleBoardIds.size();
  Require(state.SubtitleTimes.size() == lines);
  Require(state.SubtitleObjects.size() == lines);
  Require(app.reading.board.Objects().size() == static_cast<std::size_t>(lines));
  Require(state.CurrentLineIndex >= 0 && state.CurrentLineIndex <= lines + 1);
}

// The board's index finds the same object under a point as a look at every object would.
void RequirePressFindsTheTopmostObject(vellumo::ProgramFixture& app, int x, int y) {
  vellumo::BoardModel& board = app.reading.board;
  const std::optional<int> found = board.ObjectAt(x, y);
  std::optional<int> expected;
  for (const auto& [id, object] : board.Objects()) {
    const vellumo::Rect& r = object.rect;
    const bool under = x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
    if (under && object.transparency < 100 && (!expected || id > *expected)) expected = id;
  }
  Require(found == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vellumo::ProgramFixture app;
  app.Start();
  app.play.folderBox.setFolder("D:\\Book");
  app.files.AddFile("D:\\Book\\Unit.lrc", input.ConsumeRandomLengthString(64 * 1024));
  app.files.AddFile("D:\\Book\\Unit\\1.jpg", "page one");
  app.play.lessonList.items = {"Unit.mp3"};
  app.play.lessonList.selected = 0;
  app.program.OnLessonSelected();
  RequireListsMatchTheBoard(app);

  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 11)) {
      case 0:
        app.play.player.SetMediaOpen(input.ConsumeBool());
        app.play.player.position = input.ConsumeFloatingPointInRange(-10.0, 4000.0);
        app.program.OnOpenStateChange(vellumo::OpenState::kOpen);
        app.program.OnPlayClockTick();
        break;
      case 1:
        app.program.OnLineTimer();
        break;
      case 2:
        app.program.OnObjectEvent(input.ConsumeIntegral<std::int32_t>(), 0);
        app.program.OnClickEvent(0);
        break;
      case 3:
        app.reading.board.Tick();
        break;
      case 4:
        app.program.OnNextPageClicked();
        break;
      case 5:
        app.program.OnPreviousPageClicked();
        break;
      case 6: {
        const int width = input.ConsumeIntegralInRange(0, 4000);
        const int height = input.ConsumeIntegralInRange(0, 3000);
        app.reading.window.Resize({0, 0, width + 16, height + 39}, {width, height});
        app.program.OnReadingWindowResized();
        break;
      }
      case 7:
        app.program.OnScreenModeClicked();
        break;
      case 8:
        app.program.OnPlayPauseClicked();
        break;
      case 9:
        app.program.OnLearnerAction(
            static_cast<vellumo::LearnerAction>(input.ConsumeIntegralInRange(
                0, static_cast<int>(vellumo::LearnerAction::kTextEncoding))));
        break;
      case 10:
        app.program.OnPracticeTimer();
        break;
      default:
        app.program.OnLessonSelected();
    }
    RequireListsMatchTheBoard(app);
    // Not after every step: a look at every object settles the glides under way.
    if (input.ConsumeBool()) {
      RequirePressFindsTheTopmostObject(app, input.ConsumeIntegralInRange(-50, 900),
                                        input.ConsumeIntegralInRange(-2000, 3000));
    }
  }
  return 0;
}
