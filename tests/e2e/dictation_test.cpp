// Dictation in the real windows: F4 veils the spoken lesson's English lines and plays the first
// alone; what the learner types in the box under the board is checked on Enter, a line right at
// once scores full and one with two wrong words is marked on the board; the keys typed in the box
// are the box's; what was done is kept and the next start goes on from there.
#include <QLineEdit>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "board/board_looks.h"
#include "tests/e2e/spoken_lesson.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// How many of the board's pixels are drawn in `colour` (the inside of a letter: its edges are
// blended with the background).
int PixelsIn(QWidget* board, Colour colour) {
  const QImage image = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      count += std::abs(qRed(row[x]) - RedOf(colour)) + std::abs(qGreen(row[x]) - GreenOf(colour)) +
                           std::abs(qBlue(row[x]) - BlueOf(colour)) <
                       40
                   ? 1
                   : 0;
    }
  }
  return count;
}

void Type(WritingBox& box, const char* text) {
  box.clear();
  QTest::keyClicks(&box, QString::fromUtf8(text));
  PressOn(&box, Qt::Key_Return);
}

TEST(Dictation, LinesTypedRightAndWrongAreScoredMarkedAndKept) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  book.Write("Spoken.lrc", GbkLessonText());
  const QString kept = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                       QStringLiteral("/dictation");
  {
    VellumoApp app(book.Text());
    ASSERT_TRUE(StartAndShowBothWindows(app));
    app.Core().ListAndOpen("Spoken.wav");
    SharedState& state = app.Core().state();
    AudioPlayback& player = app.PlayWindow().player->Player();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
    BoardWidget* board = app.ReadingWindow().board;
    const int plainVeil = PixelsIn(board, kVeilColour);
    PressOn(board, Qt::Key_F4);
    DictationWidget* strip = app.ReadingWindow().dictation;
    ASSERT_TRUE(strip->isVisible());
    WritingBox& box = strip->Box();
    EXPECT_EQ(box.window()->focusWidget(), &box);
    EXPECT_GT(PixelsIn(board, kVeilColour), plainVeil + 100);  // the English lines are bars
    // Board lines: the title, the marker's line, then each English line with its translation.
    EXPECT_EQ(app.Core().Modes().dictation.Line(), 3);
    ASSERT_TRUE(
        WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPaused; }, 10000));
    EXPECT_NEAR(static_cast<double>(player.Position()), state.SubtitleTimes[5], 200.0);

    // The keys typed are the box's: "t", "s" and Space change nothing of the program's.
    Type(box, "Good morning, boys and girls.");
    EXPECT_EQ(app.Core().ShownLanguages(), Languages::kBoth);
    EXPECT_EQ(strip->Verdict().text(), QString::fromUtf8("100 分 · 全对 · Enter 下一句"));
    EXPECT_FALSE(app.ReadingWindow().board->Model().Objects().at(state.SubtitleBoardIds[3]).veiled);

    PressOn(&box, Qt::Key_Return);  // the next line
    EXPECT_EQ(app.Core().Modes().dictation.Line(), 5);
    EXPECT_TRUE(box.text().isEmpty());
    PressOn(&box, Qt::Key_Tab);  // a hint: the first word
    EXPECT_EQ(box.text(), QStringLiteral("Today "));
    EXPECT_EQ(box.window()->focusWidget(), &box);
    for (int i = 0; i < 3; ++i) Type(box, "Today we would learn about plants.");
    EXPECT_EQ(strip->Verdict().text(), QString::fromUtf8("10 分 · 写错 2 · Enter 下一句"));
    const std::vector<TextMark>& marks = board->Model().MarksOf(state.SubtitleBoardIds[5]);
    ASSERT_EQ(marks.size(), 2U);
    const std::string line = Captions(app)[4];
    EXPECT_EQ(line.substr(marks[0].from, marks[0].to - marks[0].from), "will");
    EXPECT_EQ(line.substr(marks[1].from, marks[1].to - marks[1].from), "animals");
    EXPECT_TRUE(
        WaitFor([&] { return state.CurrentLineIndex == 5 && !board->Model().IsGliding(); }));
    EXPECT_GT(PixelsIn(board, kWrongWordColour), 10);

    // Ctrl+R in the box plays the line again.
    player.SetPosition(state.SubtitleTimes[5] + 2000);
    ASSERT_TRUE(WaitFor([&] { return player.Position() > state.SubtitleTimes[5] + 1500; }));
    PressOn(&box, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return player.Position() < state.SubtitleTimes[5] + 1000; }));
  }
  ASSERT_TRUE(QDir(kept).exists());

  // The next start goes on at the third English line, the two done ones shown as written.
  VellumoApp again(book.Text());
  ASSERT_TRUE(StartAndShowBothWindows(again));
  again.Core().ListAndOpen("Spoken.wav");
  PressOn(again.ReadingWindow().board, Qt::Key_F4);
  EXPECT_EQ(again.Core().Modes().dictation.Line(), 7);
  EXPECT_EQ(
      again.ReadingWindow().board->Model().MarksOf(again.Core().state().SubtitleBoardIds[5]).size(),
      2U);
  PressOn(again.ReadingWindow().board, Qt::Key_F6);
  EXPECT_TRUE(again.ReadingWindow().dictation->Report().isVisible());
  EXPECT_TRUE(
      again.ReadingWindow().dictation->Report().text().contains(QString::fromUtf8("完成 2/8 句")));
  again.Core().RunExitCleanUp();
  QDir(kept).removeRecursively();
}

}  // namespace
}  // namespace vellumo::qt
