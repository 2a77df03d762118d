// The board as a learner sets it: languages hidden and text size, on a lesson opened for real.
#include <gtest/gtest.h>

#include "app/program.h"
#include "board/subtitle_scroller.h"
#include "platform/host_file_system.h"
#include "tests/support/board_lines.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// A header line whose title is Chinese, then three English lines, each with its translation.
class BoardViewTest : public testing::Test {
 protected:
  void SetUp() override {
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    book.Write("U1.mp3", "mp3");
    book.Write("U1.lrc",
               "\xEF\xBB\xBF[ti:第一课]\n[00:01.00]Hello.\n[00:02.00]你好。\n"
               "[00:03.00]Good night.\n[00:04.00]晚安。\n[00:05.00]Bye.\n[00:06.00]再见。\n");
    play.folderBox.setFolder(book.Text());
    play.lessonList.items = {"U1.mp3"};
    play.lessonList.selected = 0;
    program.OnLessonSelected();
    Settle();
  }
  void Settle() { TickUntilStill(reading.board); }
  void Press(LearnerAction action, int times = 1) {
    for (int i = 0; i < times; ++i) program.OnLearnerAction(action);
    Settle();
  }
  const BoardObject& line(int number) {
    return reading.board.Objects().at(state.SubtitleBoardIds[number]);
  }
  int middle() { return reading.board.rect().height / 2; }
  int pitch() { return measure().height * reading.board.TextSize() / 14 + state.SubtitleLineGap; }
  FixedMeasure& measure() { return reading.measure; }

  TempFolder book;
  HostFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  Program program{play.form, reading.form, {files, process, practiceTimer, "COVER"}};
  SharedState& state = program.state();
};

TEST_F(BoardViewTest, HiddenLanguagesCloseUpAndAHiddenCurrentLineShowsItsNeighbour) {
  ASSERT_EQ(state.SubtitleBoardIds.size(), 7);
  ASSERT_EQ(state.CurrentLineIndex, 3);  // 你好。
  const int p = pitch();

  Press(LearnerAction::kLanguages);  // English only: 你好。 is current, so Hello. shows in red
  EXPECT_EQ(program.ShownLanguages(), Languages::kEnglishOnly);
  EXPECT_EQ(line(2).rect.top, middle());
  EXPECT_EQ(line(2).tint, kRed);
  EXPECT_EQ(line(3).transparency, 100);
  EXPECT_EQ(line(4).rect.top, middle() + p);  // closed up
  EXPECT_EQ(line(6).rect.top, middle() + 2 * p);
  EXPECT_EQ(line(1).rect.top, middle() - p);  // the Chinese title is a header: it shows
  EXPECT_LT(line(1).transparency, 100);

  Press(LearnerAction::kLanguages);  // Chinese only
  EXPECT_EQ(line(3).rect.top, middle());
  EXPECT_EQ(line(3).tint, kRed);
  EXPECT_EQ(line(5).rect.top, middle() + p);
  EXPECT_EQ(line(4).transparency, 100);
  EXPECT_EQ(line(1).rect.top, middle() - p);
  // The English line 4 becomes current: its translation after it shows instead.
  StepSubtitleBoard(state, state, reading.board, 1);
  Settle();
  EXPECT_EQ(line(5).rect.top, middle());
  EXPECT_EQ(line(5).tint, kRed);
  EXPECT_EQ(line(4).transparency, 100);

  Press(LearnerAction::kLanguages);  // both again
  EXPECT_EQ(line(4).rect.top, middle());
  EXPECT_EQ(line(5).rect.top, middle() + p);
  EXPECT_EQ(line(4).transparency, 0);
  EXPECT_EQ(line(5).transparency, 0);  // the neighbour, fully shown
}

TEST_F(BoardViewTest, TextSizeScalesTheLinesTheirSpacingAndKeepsTheCurrentLineCentred) {
  const BoardObject before = line(4);
  Press(LearnerAction::kLargerText, 2);  // 18 px
  EXPECT_EQ(reading.board.TextSize(), 18);
  EXPECT_EQ(state.SubtitleLineGap, 26);
  EXPECT_EQ(line(3).rect.top, middle());
  EXPECT_EQ(line(3).rect.height, 16 * 18 / 14);
  EXPECT_EQ(line(4).rect.top, middle() + 16 * 18 / 14 + 26);
  EXPECT_GT(line(4).rect.width, before.rect.width);
  EXPECT_NEAR(line(4).rect.left + line(4).rect.width / 2.0, reading.board.rect().width / 2.0, 1.0);

  Press(LearnerAction::kDefaultText);
  EXPECT_EQ(line(4).rect, before.rect);
  EXPECT_EQ(line(4).transparency, before.transparency);

  // A lesson opened at another size is placed at it.
  Press(LearnerAction::kSmallerText, 2);  // 10 px
  program.OnLessonSelected();
  Settle();
  EXPECT_EQ(line(4).rect.top, middle() + 16 * 10 / 14 + 14);
}

}  // namespace
}  // namespace vellumo
