// The real program's two windows, started and closed as a user would.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

TEST(Windows, StartUpShowsBothWindowsDocked) {
  VellumoApp app(DefaultStartFolder());
  ASSERT_TRUE(StartAndShowBothWindows(app));
  FormWindow& play = app.PlayWindow().window;
  FormWindow& reading = app.ReadingWindow().window;

  EXPECT_EQ(play.windowTitle(), QStringLiteral("播放窗口 双击列表自动播放"));
  EXPECT_EQ(play.frameGeometry().size(), QSize(321, 460));
  EXPECT_EQ(reading.frameGeometry().size(), QSize(321, 460));
  // The frame width is added to the left edge because QRect::right() is left + width - 1, which
  // would be one pixel short of the neighbour's edge.
  EXPECT_EQ(reading.frameGeometry().left(), play.frameGeometry().left() + 321);
  EXPECT_EQ(reading.frameGeometry().top(), play.frameGeometry().top());
  EXPECT_EQ(reading.windowTitle().toStdString(), reading_window::kTipsCaption);
  EXPECT_FALSE(app.ReadingWindow().nextPageButton->isVisible());
  // Taken from the client width, without the frame, since the board's geometry is relative to the
  // client area.
  const int half = reading.width() / 2;
  EXPECT_EQ(app.ReadingWindow().board->geometry(), QRect(half, 0, half, reading.height()));
  EXPECT_EQ(app.Core().state().SubtitleLineGap, 20);
  EXPECT_FALSE(app.Core().state().PlayerControls.IsEmpty());
}

TEST(Windows, MovingThePlayWindowDocksTheReadingWindow) {
  VellumoApp app(DefaultStartFolder());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.PlayWindow().window));
  // Lets events left over from start-up run first, so that the move below is what the docking
  // answers.
  QTest::qWait(20);
  app.PlayWindow().window.move(120, 80);
  FormWindow& reading = app.ReadingWindow().window;
  // The reading window's left edge is the play window's plus its outer width: 120 + 321 = 441,
  // with the same top.
  ASSERT_TRUE(WaitFor([&] { return reading.frameGeometry().topLeft() == QPoint(441, 80); }))
      << reading.frameGeometry().left() << "," << reading.frameGeometry().top();
  EXPECT_EQ(app.ReadingWindow().window.windowTitle(),
            QStringLiteral("功能窗口请在最大化状态下使用"));
}

TEST(Windows, WideReadingWindowShowsItsButtons) {
  VellumoApp app(DefaultStartFolder());
  app.Start();
  ReadingWindowQt& reading = app.ReadingWindow();
  // An odd width shows the rounding: 801 / 2 = 400, so the board covers columns 400 to 799. The
  // buttons meet at 400, the left one starting at 400 - 56 = 344, and stand on the foot at 600 -
  // 24 = 576.
  reading.window.resize(801, 600);  // the client area
  ASSERT_TRUE(WaitFor([&] { return reading.nextPageButton->isVisible(); }));
  EXPECT_EQ(reading.board->geometry(), QRect(400, 0, 400, 600));
  EXPECT_EQ(reading.nextPageButton->geometry(), QRect(400, 576, 56, 24));
  EXPECT_EQ(reading.previousPageButton->geometry(), QRect(344, 576, 56, 24));
  QTest::mouseClick(reading.screenModeButton, Qt::LeftButton);
  // Checked without a wait, so the click itself must lay the board out again.
  EXPECT_EQ(reading.board->geometry(), QRect(0, 0, 801, 600));
  EXPECT_EQ(reading.screenModeButton->text(), QStringLiteral("全/半屏"));
}

// The parameter picks the window to close: true for the play window, false for the reading window.
class ClosingTest : public testing::TestWithParam<bool> {};

TEST_P(ClosingTest, ClosingEitherWindowEndsWithExitCodeZero) {
  VellumoApp app(DefaultStartFolder());
  app.Start();
  QWidget& closed = GetParam() ? static_cast<QWidget&>(app.PlayWindow().window)
                               : static_cast<QWidget&>(app.ReadingWindow().window);
  // Closes from inside the event loop, because a quit requested before exec() starts would have no
  // effect.
  QTimer::singleShot(50, &closed, [&closed] { closed.close(); });
  // Bounds a run in which closing does not end the loop: exec() then returns 99 and the check
  // fails instead of hanging.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(app.PlayWindow().window.isVisible());
  EXPECT_FALSE(app.ReadingWindow().window.isVisible());
  EXPECT_TRUE(app.Core().state().PlayerControls.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ClosingTest, testing::Values(true, false), [](const auto& row) {
  return row.param ? "PlayWindow" : "ReadingWindow";
});

}  // namespace
}  // namespace vellumo::qt
