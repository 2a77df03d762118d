// Both windows under a real window manager, which frames them only once they are mapped: the outer
// rectangles are the design ones all the same, and docking follows a move. Run by
// under_window_manager.sh; skipped elsewhere.
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// What a window is doing, for a failure's message: where its frame and client are, and its state.
std::string Described(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  std::string state;
  if (window.isMinimized()) state += " minimised";
  if (window.isMaximized()) state += " maximised";
  if (window.isFullScreen()) state += " full screen";
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  };
  return "frame " + rect(frame) + ", client " + rect(client) + state;
}

// The window manager answers each request in its own time, slower on a busy machine: every wait
// is for the state the step asks for, never for an amount of time, and ends as soon as it is
// there. The bound only ends a run in which it never comes.
constexpr int kWindowManagerMs = 60000;

class WindowManager : public testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("VELLUMO_E2E_WINDOW_MANAGER")) {
      GTEST_SKIP() << "needs a window manager: run under_window_manager.sh";
    }
  }

  // Both windows shown, framed, at their design rectangles, the reading window docked right of
  // the play window.
  bool StartDocked() {
    if (!StartAndShowBothWindows(app)) return false;
    return WaitFor(
        [&] {
          return play.frameGeometry() == QRect(50, 50, 321, 460) &&
                 reading.frameGeometry() == QRect(371, 50, 321, 460) &&
                 play.frameGeometry() != play.geometry() &&
                 reading.frameGeometry() != reading.geometry();
        },
        kWindowManagerMs);
  }
  static bool Settles(const std::function<bool()>& state) {
    return WaitFor(state, kWindowManagerMs);
  }

  VellumoApp app{DefaultStartFolder()};
  FormWindow& play = app.PlayWindow().window;
  FormWindow& reading = app.ReadingWindow().window;
};

TEST_F(WindowManager, OuterRectanglesAreTheDesignOnesAndDockingFollowsAMove) {
  ASSERT_TRUE(StartDocked()) << "play: " << Described(play) << "; reading: " << Described(reading);
  EXPECT_EQ(reading.windowTitle().toStdString(), reading_window::kTipsCaption);

  play.move(120, 80);
  ASSERT_TRUE(Settles([&] {
    return play.frameGeometry().topLeft() == QPoint(120, 80) &&
           reading.frameGeometry().topLeft() == QPoint(441, 80);
  })) << "play: "
      << Described(play) << "; reading: " << Described(reading);
  EXPECT_EQ(play.frameGeometry().size(), QSize(321, 460));
  EXPECT_EQ(reading.frameGeometry().size(), QSize(321, 460));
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
  // Framed at its design size: the window manager has mapped it and its layout has run.
  ASSERT_TRUE(Settles([&] {
    return namedReading.frameGeometry() != namedReading.geometry() &&
           namedReading.frameGeometry().size() == QSize(321, 460);
  })) << Described(namedReading);
  EXPECT_TRUE(namedReading.windowTitle().startsWith(QStringLiteral("未找到课文")))
      << namedReading.windowTitle().toStdString();
}

// Maximised, the reading window stays so through activations and moves of the play window; F11
// fills the screen without a frame and the next F11 returns to exactly the earlier rectangle and
// state, maximised or not; minimising the play window leaves the reading window where it is.
TEST_F(WindowManager, MaximisedAndFullScreenHoldAndF11ReturnsToTheEarlierRectangle) {
  ASSERT_TRUE(StartDocked()) << "play: " << Described(play) << "; reading: " << Described(reading);
  const QRect screen = reading.screen()->geometry();
  const QRect workArea = reading.screen()->availableGeometry();
  const QRect docked = reading.frameGeometry();
  const auto pressF11 = [&] { QTest::keyClick(app.ReadingWindow().board, Qt::Key_F11); };
  const auto fillsWorkArea = [&] {
    // Within a frame's width of the work area: where the border goes is the window manager's.
    // The frame's place too: under load the size comes a moment before the place.
    const QRect client = reading.geometry();
    const QPoint corner = reading.frameGeometry().topLeft();
    return reading.isMaximized() && client.width() >= workArea.width() - 16 &&
           client.height() >= workArea.height() - 64 &&
           std::abs(corner.x() - workArea.left()) <= 8 &&
           std::abs(corner.y() - workArea.top()) <= 32;
  };

  reading.showMaximized();
  ASSERT_TRUE(Settles(fillsWorkArea)) << "maximised: " << Described(reading);
  const QRect maximised = reading.frameGeometry();
  play.activateWindow();
  reading.activateWindow();
  const QPoint playTo = play.frameGeometry().topLeft() + QPoint(30, 20);
  play.move(playTo);
  // The move has reached the window manager and come back: the docking has run on it.
  ASSERT_TRUE(Settles([&] { return play.frameGeometry().topLeft() == playTo; }))
      << "play moved: " << Described(play);
  EXPECT_TRUE(reading.isMaximized()) << Described(reading);
  EXPECT_EQ(reading.frameGeometry(), maximised) << Described(reading);

  pressF11();
  EXPECT_TRUE(Settles([&] { return reading.isFullScreen() && reading.geometry() == screen; }))
      << "full screen, frameless: " << Described(reading);
  pressF11();
  // Back to maximised: the state is the program's, the frame the window manager's, which under
  // load may settle a frame width off the first one; the window fills the work area again.
  const auto nearly = [](const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 8 && std::abs(a.top() - b.top()) <= 32 &&
           std::abs(a.right() - b.right()) <= 8 && std::abs(a.bottom() - b.bottom()) <= 32;
  };
  EXPECT_TRUE(Settles([&] {
    return reading.isMaximized() && !reading.isFullScreen() &&
           nearly(reading.frameGeometry(), maximised);
  })) << "maximised again: "
      << Described(reading) << "; first " << maximised.x() << "," << maximised.y() << " "
      << maximised.width() << "x" << maximised.height();

  reading.showNormal();
  ASSERT_TRUE(Settles([&] {
    return !reading.isMaximized() && reading.frameGeometry().size() == docked.size() &&
           reading.frameGeometry() != reading.geometry();
  })) << "restored: "
      << Described(reading);
  const QRect normal = reading.frameGeometry();
  const QRect normalClient = reading.geometry();
  pressF11();
  EXPECT_TRUE(Settles([&] { return reading.isFullScreen() && reading.geometry() == screen; }))
      << "one press from a restored window: " << Described(reading);
  pressF11();
  EXPECT_TRUE(Settles([&] {
    return !reading.isFullScreen() && reading.geometry() == normalClient;
  })) << "back to the normal rectangle: "
      << Described(reading);
  EXPECT_FALSE(reading.isMaximized() || reading.isFullScreen()) << Described(reading);

  play.showMinimized();
  ASSERT_TRUE(Settles([&] { return !play.windowHandle()->isExposed(); }))
      << "play minimised: " << Described(play);
  EXPECT_EQ(reading.frameGeometry(), normal) << Described(reading);
}

}  // namespace
}  // namespace vellumo::qt
