// A bilingual lesson in the real windows: the keys, A–B, shadowing and the editor's nudges follow
// the sentence being spoken (an English line and its translation), never the translation alone.
#include <gtest/gtest.h>

#include "tests/e2e/spoken_lesson.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// The spoken lesson with its bilingual text, playing from its start; lines: the title, the
// marker's line, then each English line with its translation from line 3.
class BilingualLesson : public testing::Test {
 protected:
  void SetUp() override {
    book.Write("Spoken.wav", SpokenRecording());
    book.Write("Spoken.lrc", GbkLessonText());
    ASSERT_TRUE(StartAndShowBothWindows(app));
    app.Core().ListAndOpen("Spoken.wav");
    ASSERT_TRUE(WaitFor([&] { return player().Position() > 50; }, 8000));
  }
  AudioPlayback& player() { return app.PlayWindow().player->Player(); }
  BoardWidget* board() { return app.ReadingWindow().board; }
  // Whether the player stands within 150 ms after `ms`.
  bool At(std::int32_t ms) {
    const std::int64_t position = player().Position();
    return position >= ms - 30 && position < ms + 150;
  }

  TempFolder book;
  VellumoApp app{book.Text(), nullptr, VELLUMO_SPOKEN_FIXTURES "/takes/morning.wav"};
  const std::vector<std::int32_t> starts = TrueStarts();
};

TEST_F(BilingualLesson, RightGoesFromSentenceToSentence) {
  const auto seekTo = [&](std::int32_t ms) {
    player().SetPosition(ms);
    return WaitFor([&] { return At(ms); }, 5000);
  };
  ASSERT_TRUE(seekTo(starts[0] + 200));
  PressOn(board(), Qt::Key_Right);
  EXPECT_TRUE(WaitFor([&] { return At(starts[1]); }, 5000)) << player().Position();
  PressOn(board(), Qt::Key_Right);
  EXPECT_TRUE(WaitFor([&] { return At(starts[2]); }, 5000)) << player().Position();
  PressOn(board(), Qt::Key_Left);
  EXPECT_TRUE(WaitFor([&] { return At(starts[1]); }, 5000)) << player().Position();
}

TEST_F(BilingualLesson, ARangeOverTwoPairsLoops) {
  player().SetPosition(starts[1] + 300);
  ASSERT_TRUE(WaitFor([&] { return At(starts[1] + 300); }, 5000));
  PressOn(board(), Qt::Key_A);
  player().SetPosition(starts[2] + 300);
  ASSERT_TRUE(WaitFor([&] { return At(starts[2] + 300); }, 5000));
  PressOn(board(), Qt::Key_A);
  ASSERT_EQ(app.Core().Practice().RangeStart(), 5);  // the second sentence's English line
  ASSERT_EQ(app.Core().Practice().RangeEnd(), 7);    // the third's
  // Played on to the range's end, it goes back to its start.
  ASSERT_TRUE(WaitFor([&] { return player().Position() > starts[2] + 1000; }, 15000));
  EXPECT_TRUE(WaitFor([&] { return player().Position() < starts[2]; }, 15000))
      << player().Position();
  EXPECT_GE(player().Position(), starts[1] - 30);
}

TEST_F(BilingualLesson, ShadowingStartsAtTheSentenceBeingSpoken) {
  player().SetPosition(starts[2] + 300);
  ASSERT_TRUE(WaitFor([&] { return At(starts[2] + 300); }, 5000));
  PressOn(board(), Qt::Key_F5);
  const ShadowingDesk& desk = app.Core().Modes().shadowing;
  ASSERT_TRUE(desk.On());
  EXPECT_EQ(desk.Line(), 7);  // the third English line, not the first
}

TEST_F(BilingualLesson, TwoNudgesMoveThePairTwice) {
  PressOn(board(), Qt::Key_F2);
  ASSERT_TRUE(
      WaitFor([&] { return !app.ReadingWindow().waveform->Picture().high.empty(); }, 15000));
  app.Core().OnPlayPauseClicked();
  player().SetPosition(starts[1]);
  ASSERT_TRUE(WaitFor([&] { return At(starts[1]); }, 5000));
  const std::vector<std::int32_t> opened = Times(app);
  PressOn(board(), Qt::Key_Right, Qt::ControlModifier);
  PressOn(board(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Times(app)[4], opened[4] + 100);
  EXPECT_EQ(Times(app)[5], opened[5] + 100);
  EXPECT_EQ(Times(app)[2], opened[2]) << "the title stays";
}

}  // namespace
}  // namespace vellumo::qt
