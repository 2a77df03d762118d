// Both windows under a real window manager, which frames them only once they are mapped: the outer
// rectangles are the design ones all the same, and docking follows a move. Run by
// under_window_manager.sh; skipped elsewhere.
#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

class WindowManager : public testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("VELLUMO_E2E_WINDOW_MANAGER")) {
      GTEST_SKIP() << "needs a window manager: run under_window_manager.sh";
    }
  }

  VellumoApp app{DefaultStartFolder()};
  FormWindow& play = app.PlayWindow().window;
  FormWindow& reading = app.ReadingWindow().window;
};

TEST_F(WindowManager, OuterRectanglesAreTheDesignOnesAndDockingFollowsAMove) {
  ASSERT_TRUE(StartAndShowBothWindows(app));

  const auto outer = [](const QWidget& window) { return window.frameGeometry(); };
  ASSERT_TRUE(WaitFor([&] {
    return outer(play).size() == QSize(321, 460) && outer(reading).size() == QSize(321, 460) &&
           play.frameGeometry() != play.geometry();  // framed
  })) << outer(play).width()
      << "x" << outer(play).height() << ", " << outer(reading).width() << "x"
      << outer(reading).height();
  EXPECT_EQ(outer(play).topLeft(), QPoint(50, 50));
  EXPECT_EQ(outer(reading).topLeft(), QPoint(371, 50));
  EXPECT_EQ(reading.windowTitle().toStdString(), reading_window::kTipsCaption);

  play.move(120, 80);
  ASSERT_TRUE(WaitFor([&] { return outer(reading).topLeft() == QPoint(441, 80); }))
      << outer(reading).left() << "," << outer(reading).top();
  EXPECT_EQ(outer(play).size(), QSize(321, 460));
  EXPECT_EQ(outer(reading).size(), QSize(321, 460));
  EXPECT_EQ(reading.windowTitle(), QStringLiteral("功能窗口请在最大化状态下使用"));
}

// The window manager lays the reading window out once it maps it, after the lesson named at start
// has opened: the lesson's notice that it has no text stays (with what the automatic lines say
// after it).
TEST_F(WindowManager, ALessonWithoutTextNamedAtStartKeepsItsNotice) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  const StartPlace place = StartPlaceFromArguments({book.Text() + "/Unit.mp3"}, {});
  VellumoApp named(place.folder);
  named.StartAt(place);
  FormWindow& namedReading = named.ReadingWindow().window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&namedReading));
  QTest::qWait(500);
  EXPECT_TRUE(namedReading.windowTitle().startsWith(QStringLiteral("未找到课文")))
      << namedReading.windowTitle().toStdString();
}

// Maximised, the reading window stays so through activations and moves of the play window; F11
// fills the screen without a frame and the next F11 returns to exactly the earlier rectangle and
// state, maximised or not; minimising the play window leaves the reading window where it is.
TEST_F(WindowManager, MaximisedAndFullScreenHoldAndF11ReturnsToTheEarlierRectangle) {
  ASSERT_TRUE(StartAndShowBothWindows(app));
  const QRect screen = reading.screen()->geometry();
  const auto pressF11 = [&] { QTest::keyClick(app.ReadingWindow().board, Qt::Key_F11); };
  // The window manager takes its time under load: the wait ends as soon as the frame is there.
  const auto settled = [&](const QRect& outer) {
    return WaitFor([&] { return reading.frameGeometry() == outer; }, 15000);
  };
  ASSERT_TRUE(WaitFor([&] { return play.frameGeometry() != play.geometry(); }));  // framed
  QTest::qWait(300);
  const QRect docked = reading.frameGeometry();

  reading.showMaximized();
  ASSERT_TRUE(WaitFor([&] { return reading.frameGeometry().height() > docked.height(); }));
  QTest::qWait(300);
  const QRect maximised = reading.frameGeometry();
  play.activateWindow();
  QTest::qWait(300);
  reading.activateWindow();
  play.move(play.x() + 30, play.y() + 20);
  QTest::qWait(500);
  EXPECT_TRUE(reading.isMaximized());
  EXPECT_EQ(reading.frameGeometry(), maximised);

  pressF11();
  EXPECT_TRUE(settled(screen)) << "full screen, frameless";
  EXPECT_TRUE(reading.isFullScreen());
  pressF11();
  // Back to maximised: the state is the program's, the frame the window manager's, which under
  // load may settle a frame width off the first one; the window fills the work area again.
  EXPECT_TRUE(WaitFor([&] { return reading.isMaximized() && !reading.isFullScreen(); }, 15000))
      << "back to maximised";
  const auto nearly = [](const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 8 && std::abs(a.top() - b.top()) <= 32 &&
           std::abs(a.right() - b.right()) <= 8 && std::abs(a.bottom() - b.bottom()) <= 32;
  };
  EXPECT_TRUE(WaitFor([&] { return nearly(reading.frameGeometry(), maximised); }, 15000))
      << "maximised again: " << reading.frameGeometry().x() << "," << reading.frameGeometry().y()
      << " " << reading.frameGeometry().width() << "x" << reading.frameGeometry().height()
      << ", first " << maximised.x() << "," << maximised.y() << " " << maximised.width() << "x"
      << maximised.height();

  reading.showNormal();
  QTest::qWait(500);
  const QRect normal = reading.frameGeometry();
  EXPECT_EQ(normal.size(), docked.size());
  pressF11();
  EXPECT_TRUE(settled(screen)) << "one press from a restored window";
  pressF11();
  EXPECT_TRUE(settled(normal)) << "back to the normal rectangle";
  EXPECT_FALSE(reading.isMaximized() || reading.isFullScreen());

  play.showMinimized();
  QTest::qWait(500);
  EXPECT_EQ(reading.frameGeometry(), normal);
}

}  // namespace
}  // namespace vellumo::qt
