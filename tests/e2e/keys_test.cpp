// The learner's keys on the real windows, with the demo lesson playing.
#include <QTest>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

// The demo lesson playing, in the dialogue: the line spoken at 10 s is current.
class KeysTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reading.window));
    app.Core().ListAndOpen("At the Library.mp3");
    ASSERT_TRUE(WaitFor([&] { return player().Position() > 500; }, 15000));
    player().SetPosition(10000);
    ASSERT_TRUE(WaitFor([&] { return state.CurrentLineIndex > 4; }, 5000));
  }
  AudioPlayback& player() { return app.PlayWindow().player->Player(); }

  VellumoApp app{VELLUMO_SOURCE_SAMPLES "/demo"};
  FunctionWindowQt& reading = app.FunctionWindow();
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

TEST(Keys, TheBoardsMenuListsEveryActionWithItsKey) {
  VellumoApp app(VELLUMO_SOURCE_SAMPLES "/demo");
  app.Start();
  app.Core().ListAndOpen("At the Library.mp3");
  QMenu* menu = app.Keys().ShowMenu(QPoint(100, 100));
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  EXPECT_EQ(texts, (QStringList{"播放/暂停\tSpace", "上一句\tLeft", "下一句\tRight", "重听本句\tR",
                                "点读模式\tS", "上一页\tPgUp", "下一页\tPgDown", "全屏\tF11"}));
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("下一页"))) action->trigger();
  }
  EXPECT_EQ(app.FunctionWindow().pageCounter->text(), QStringLiteral("2"));
  menu->close();
}

}  // namespace
}  // namespace vellumo::qt
