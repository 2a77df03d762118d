// The learner's keys on the real windows, with the demo lesson playing.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "app/learner_menu.h"
#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

// The demo lesson playing, in the dialogue: the board shows the line being spoken, well into it
// (keys count from the line being spoken, which the board shows only once a line has started).
class KeysTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reading.window));
    app.Core().ListAndOpen("At the Library.mp3");
    ASSERT_TRUE(WaitFor([&] { return player().Position() > 500; }, 15000));
    player().SetPosition(10000);
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::int32_t line = state.CurrentLineIndex;
          return line > 4 && player().Position() > state.SubtitleTimes[line] + 300;
        },
        8000));
  }
  AudioPlayback& player() { return app.PlayWindow().player->Player(); }

  VellumoApp app{VELLUMO_SOURCE_SAMPLES "/demo"};
  ReadingWindowQt& reading = app.ReadingWindow();
  SharedState& state = app.Core().state();
};

TEST_F(KeysTest, LinesPagesAndPlayPauseFromTheReadingWindow) {
  AudioPlayback& player = this->player();
  const std::int32_t line = state.CurrentLineIndex;

  // → seeks to the start of the next line, as a click on it would, and the board follows.
  QTest::keyClick(reading.board, Qt::Key_Right);
  ASSERT_TRUE(WaitFor([&] { return state.CurrentLineIndex == line + 1; }, 5000));
  EXPECT_GE(player.Position(), state.SubtitleTimes[line + 1] - 100);
  // ← back to the line before it.
  QTest::keyClick(reading.board, Qt::Key_Left);
  ASSERT_TRUE(WaitFor([&] { return state.CurrentLineIndex == line; }, 5000));

  QTest::keyClick(reading.board, Qt::Key_PageDown);
  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("2"));
  QTest::keyClick(reading.board, Qt::Key_PageUp);
  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("1"));

  QTest::keyClick(reading.board, Qt::Key_Space);
  EXPECT_EQ(app.PlayWindow().playStateLabel->text(), QStringLiteral("暂停"));
  EXPECT_TRUE(WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPaused; }));
  QTest::keyClick(reading.board, Qt::Key_Space);
  EXPECT_EQ(app.PlayWindow().playStateLabel->text(), QStringLiteral("播放"));
}

TEST_F(KeysTest, SentenceModePausesWhereTheNextLineStarts) {
  AudioPlayback& player = this->player();
  QTest::keyClick(reading.board, Qt::Key_S);
  ASSERT_TRUE(app.Core().Practice().SentenceOn());
  const std::int32_t line = state.CurrentLineIndex;
  QTest::keyClick(reading.board, Qt::Key_R);  // this line again, alone
  const std::int32_t end = state.SubtitleTimes[line + 1];
  ASSERT_TRUE(WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPaused; }, 15000));
  EXPECT_NEAR(static_cast<double>(player.Position()), end, 150.0);
  QTest::qWait(500);  // the clock goes on ticking: the line stays
  EXPECT_EQ(state.CurrentLineIndex, line);
  EXPECT_EQ(app.PlayWindow().playStateLabel->text(), QStringLiteral("暂停"));
}

TEST(Keys, TheSeekBarKeepsItsArrows) {
  VellumoApp app(VELLUMO_SOURCE_SAMPLES "/demo");
  app.Start();
  app.Core().ListAndOpen("At the Library.mp3");
  AudioPlayback& player = app.PlayWindow().player->Player();
  SeekBar& bar = app.PlayWindow().player->PositionBar();
  ASSERT_TRUE(WaitFor([&] { return bar.maximum() > 60000 && player.Position() > 0; }, 15000));
  app.PlayWindow().window.activateWindow();
  bar.setFocus();
  const qint64 before = player.Position();
  QTest::keyClick(&bar, Qt::Key_Right);  // 5 s on, not the next line
  EXPECT_TRUE(WaitFor([&] { return player.Position() > before + 3000; }))
      << before << " -> " << player.Position();
}

TEST_F(KeysTest, PracticeKeysReachTheProgramAndShowOnTheBoard) {
  const LinePractice& practice = app.Core().Practice();
  QTest::keyClick(reading.board, Qt::Key_L);
  EXPECT_EQ(practice.RepeatTimes(), 2);
  QTest::keyClick(reading.board, Qt::Key_A);
  EXPECT_EQ(practice.RangeStart(), state.CurrentLineIndex);
  BoardModel& board = reading.board->Model();
  EXPECT_NE(board.RangeBar().firstId, 0);
  EXPECT_TRUE(WaitFor([&] { return !board.Note().text.empty(); }));

  QTest::keyClick(reading.board, Qt::Key_BracketLeft);
  EXPECT_EQ(practice.Rate(), 0.9);
  const QLabel* speed = app.PlayWindow().player->findChild<QLabel*>();  // in the control bar
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->text(), QStringLiteral("0.9×"));
  EXPECT_FALSE(speed->isHidden());
  QTest::keyClick(reading.board, Qt::Key_Backslash);
  EXPECT_EQ(practice.Rate(), 1.0);
  EXPECT_TRUE(speed->isHidden());  // the normal speed shows nothing
  QTest::keyClick(reading.board, Qt::Key_T);
  EXPECT_EQ(app.Core().ShownLanguages(), Languages::kEnglishOnly);
  QTest::keyClick(reading.board, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(board.TextSize(), 16);
  QTest::keyClick(reading.board, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(board.TextSize(), 14);

  // F1 shows every key over the board; any key closes it and does nothing else.
  QTest::keyClick(reading.board, Qt::Key_F1);
  ASSERT_TRUE(app.Keys().HelpShown());
  QTest::keyClick(reading.board, Qt::Key_T);
  EXPECT_FALSE(app.Keys().HelpShown());
  EXPECT_EQ(app.Core().ShownLanguages(), Languages::kEnglishOnly);
}

// The keys' panel covers the board, its rows in the middle, and follows the window's size.
// Letters typed into the folder or lesson list find an entry there: "tl" is neither the
// languages key nor repeat.
TEST_F(KeysTest, LettersTypedIntoAListAreTheLists) {
  for (QWidget* list : {static_cast<QWidget*>(app.PlayWindow().lessonList),
                        static_cast<QWidget*>(app.PlayWindow().folderView)}) {
    app.PlayWindow().window.activateWindow();
    list->setFocus();
    ASSERT_TRUE(WaitFor([&] { return list->hasFocus(); }));
    QTest::keyClick(list, Qt::Key_T);
    QTest::keyClick(list, Qt::Key_L);
    EXPECT_EQ(app.Core().ShownLanguages(), Languages::kBoth);
    EXPECT_EQ(app.Core().Practice().RepeatTimes(), 0);
  }
}

TEST_F(KeysTest, TheKeysPanelFollowsTheWindowsSize) {
  app.Keys().ShowHelp();
  const auto panel = [&] {
    for (QLabel* label : reading.board->findChildren<QLabel*>()) {
      if (label->isVisible()) return label;
    }
    return static_cast<QLabel*>(nullptr);
  };
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->geometry(), reading.board->rect());
  reading.window.resize(reading.window.width() + 300, reading.window.height() + 200);
  ASSERT_TRUE(WaitFor([&] { return panel()->geometry() == reading.board->rect(); }, 5000))
      << panel()->width() << "x" << panel()->height();
  EXPECT_TRUE(panel()->text().contains(QStringLiteral("align=\"center\"")));
  EXPECT_EQ(panel()->alignment(), Qt::AlignCenter);
  // Small, it shows every key still, the rows in more columns.
  reading.window.resize(600, 420);
  ASSERT_TRUE(WaitFor([&] { return panel()->geometry() == reading.board->rect(); }, 5000));
  EXPECT_LE(panel()->sizeHint().height(), reading.board->height());
  for (const KeyRow& row : KeyRows()) {
    EXPECT_TRUE(panel()->text().contains(QString::fromStdString(row.text))) << row.text;
  }
}

// Tab goes round the units a learner can use, never to the button that lies under the list.
TEST(Keys, TabPassesTheButtonUnderTheList) {
  VellumoApp app{VELLUMO_SOURCE_SAMPLES "/demo"};
  app.Start();
  PlayWindowQt& play = app.PlayWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&play.window));
  play.window.activateWindow();
  play.lessonList->setFocus();
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &play.window,
        Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), play.playPauseButton) << i;
  }
}

TEST_F(KeysTest, AtThreeQuartersSpeedTheClockFollowsTheRecording) {
  QTest::keyClick(reading.board, Qt::Key_BracketLeft);
  QTest::keyClick(reading.board, Qt::Key_BracketLeft);
  ASSERT_EQ(app.Core().Practice().Rate(), 0.75);
  QTest::qWait(500);  // the seek that sets the rate settles
  QElapsedTimer clock;
  const qint64 from = player().Position();
  clock.start();
  QTest::qWait(3000);
  const double advanced = static_cast<double>(player().Position() - from);
  const double ratio = advanced / static_cast<double>(clock.elapsed());
  std::printf("[ speed ] at 0.75x the recording advanced %.3f s per second\n", ratio);
  EXPECT_NEAR(ratio, 0.75, 0.05);
}

TEST(Keys, TheBoardsMenuListsEveryActionWithItsKeyCheckedWhereItIsOn) {
  VellumoApp app(VELLUMO_SOURCE_SAMPLES "/demo");
  app.Start();
  app.Core().ListAndOpen("At the Library.mp3");
  app.Core().OnLearnerAction(LearnerAction::kSentenceMode);
  app.Core().OnLearnerAction(LearnerAction::kLanguages);
  QMenu* menu = app.Keys().ShowMenu(QPoint(100, 100));
  QStringList keys;
  QStringList checked;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    keys << action->text().section(QLatin1Char('\t'), 1);
    if (action->isChecked()) checked << action->text().section(QLatin1Char('\t'), 1);
  }
  EXPECT_EQ(keys,
            (QStringList{"Space",  "←",           "→",      "R / Ctrl+R", "S",      "L",
                         "A",      ",",           ".",      "[",          "]",      "\\",
                         "T",      "Ctrl+=",      "Ctrl+−", "Ctrl+0",     "W",      "Ctrl+E",
                         "F2",     "F3",          "Enter",  "Ctrl+←",     "Ctrl+→", "Ctrl+K",
                         "Ctrl+J", "Ctrl+Enter",  "Ctrl+P", "Ctrl+[",     "Ctrl+]", "Ctrl+Z",
                         "Ctrl+Y", "Ctrl+V",      "Ctrl+S", "F4",         "F6",     "F5",
                         "P",      "Ctrl+Delete", "PgUp",   "PgDn",       "F11",    "F1 / ?"}));
  EXPECT_EQ(checked, (QStringList{"S", "\\", "T"}));  // sentence mode, normal speed, English only
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("下一页"))) action->trigger();
  }
  EXPECT_EQ(app.ReadingWindow().pageCounter->text(), QStringLiteral("2"));
  menu->close();
}

}  // namespace
}  // namespace vellumo::qt
