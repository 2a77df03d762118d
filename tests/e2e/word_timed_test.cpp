// A word-timed lesson line in the real reading window: the word being spoken is drawn in its own
// colour, and the colour moves along the line as the words are spoken.
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "board/board_looks.h"
#include "practice/learner_action.h"
#include "practice/line_practice.h"
#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// The leftmost and rightmost columns of the board drawn in the spoken word's colour.
std::optional<std::pair<int, int>> SpokenColumns(BoardWidget& board) {
  const QImage shown = board.grab().toImage();
  std::optional<std::pair<int, int>> columns;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      if (std::abs(pixel.red() - RedOf(kSpokenWordColour)) > 30 ||
          std::abs(pixel.green() - GreenOf(kSpokenWordColour)) > 30 ||
          std::abs(pixel.blue() - BlueOf(kSpokenWordColour)) > 30) {
        continue;
      }
      columns = columns ? std::pair{std::min(columns->first, x), std::max(columns->second, x)}
                        : std::pair{x, x};
    }
  }
  return columns;
}

TEST(WordTimedLine, TheSpokenWordsColourMovesAlongTheLine) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc",
             "[00:00.00]<00:00.00>Good <00:02.00>morning <00:04.00>everyone\r\n"
             "[00:08.00]Next line.\r\n");
  VellumoApp app(book.Text());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.ReadingWindow().window));
  app.Core().ListAndOpen("Unit.mp3");
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  player.Pause();
  BoardWidget& board = *app.ReadingWindow().board;
  app.Core().state().CurrentLineIndex = 1;

  const auto spokenAt = [&](std::int64_t ms) {
    player.SetPosition(ms);
    std::optional<std::pair<int, int>> columns;
    WaitFor([&] {
      app.Core().OnPlayClockTick();
      QTest::qWait(50);
      columns = SpokenColumns(board);
      return columns.has_value() && player.Position() >= ms;
    });
    return columns;
  };
  const std::optional<std::pair<int, int>> good = spokenAt(500);
  const std::optional<std::pair<int, int>> morning = spokenAt(2500);
  ASSERT_TRUE(good.has_value());
  ASSERT_TRUE(morning.has_value());
  EXPECT_LT(good->second, morning->first)
      << "Good " << good->first << "-" << good->second << ", morning " << morning->first << "-"
      << morning->second;
  EXPECT_GT(morning->second - morning->first, good->second - good->first);  // a longer word
}

// A lesson text that gives only each line's time: its words are found in the recording as it
// opens, the word being spoken is lit, and "." plays a word alone.
TEST(WordTimedLine, APlainLessonsWordsAreFoundLitAndHeardAlone) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc", DemoBytes(".lrc"));
  VellumoApp app(book.Text());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.ReadingWindow().window));
  app.Core().ListAndOpen("Unit.mp3");
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  app.Core().OnPlayPauseClicked();
  const LessonTimeline& timeline = app.Core().state();
  // "Tom: Hello, Mia. Where are you going?", the first line after the title's four.
  constexpr std::int32_t kLine = 5;
  ASSERT_TRUE(WaitFor([&] { return timeline.SubtitleWords.contains(kLine); }, 60000))
      << "no words found; still finding: " << app.Core().Modes().words.On();
  const std::vector<WordStart>& words = timeline.SubtitleWords.at(kLine);
  ASSERT_GE(words.size(), 6u);  // Hello Mia Where are you going ("Tom:" is not said)
  EXPECT_EQ(words.front().at, 5u) << "the word lit first is Hello";
  EXPECT_GE(words.front().ms, timeline.SubtitleTimes[kLine] - 100);
  for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GE(words[i].ms, words[i - 1].ms);
  EXPECT_FALSE(timeline.SubtitleWords.contains(kLine + 1)) << "a Chinese line has no English words";

  BoardWidget& board = *app.ReadingWindow().board;
  app.Core().state().CurrentLineIndex = kLine;
  const double now = words[2].ms + 10;
  player.SetPosition(static_cast<std::int64_t>(now));
  std::optional<std::pair<int, int>> columns;
  EXPECT_TRUE(WaitFor([&] {
    app.Core().OnPlayClockTick();
    QTest::qWait(50);
    columns = SpokenColumns(board);
    return columns.has_value();
  }));

  // The word being spoken, alone: playback stops where the next word starts.
  app.Core().OnLearnerAction(LearnerAction::kNextWord);
  ASSERT_TRUE(WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPlaying; }, 8000));
  ASSERT_TRUE(WaitFor(
      [&] {
        app.Core().OnPlayClockTick();
        return player.PlayState() != AudioPlayback::State::kPlaying;
      },
      8000));
  const std::int32_t end = words[3].ms;
  EXPECT_GE(player.Position(), end - 60);
  EXPECT_LT(player.Position(), end + LinePractice::kLateMs);
}

}  // namespace
}  // namespace vellumo::qt
