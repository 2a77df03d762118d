// The whole road of a lesson with the real media player: list, open, play, follow the spoken line,
// turn a page at its marked time, click a line, pause and resume from the reading window.
#include <QTest>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

class RoadTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&play().window));
    reading().window.resize(801, 600);  // wide enough for the buttons
    QTest::mouseClick(play().folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    ASSERT_EQ(play().lessonList->count(), 1);
    const QRect entry = play().lessonList->visualItemRect(play().lessonList->item(0));
    QTest::mouseClick(play().lessonList->viewport(), Qt::LeftButton, {}, entry.center());
  }

  PlayWindowQt& play() { return app.PlayWindow(); }
  ReadingWindowQt& reading() { return app.ReadingWindow(); }
  SharedState& state() { return app.Core().state(); }
  QString Caption() { return play().window.windowTitle(); }
  const BoardObject& Line(int line) {
    return reading().board->Model().Objects().at(state().SubtitleBoardIds[line]);
  }
  bool WaitForCaption(const char* caption, int timeoutMs = 8000) {
    return WaitFor([&] { return Caption() == QString::fromUtf8(caption); }, timeoutMs);
  }

  VellumoApp app{VELLUMO_SOURCE_SAMPLES "/demo"};
};

TEST_F(RoadTest, PlayingMovesTheClockTheHighlightAndThePages) {
  // The recording plays and the clock in the caption advances.
  ASSERT_TRUE(WaitForCaption("Vellumo 00:01")) << Caption().toStdString();
  ASSERT_TRUE(WaitForCaption("Vellumo 00:02"));

  // The Chinese line of the first sentence starts at 3.90 s and becomes the red, centred line.
  ASSERT_TRUE(WaitFor([&] { return state().CurrentLineIndex == 6; }));
  EXPECT_EQ(Line(6).tint, kRed);
  ASSERT_TRUE(WaitFor([&] { return !reading().board->Model().IsGliding(); }));
  EXPECT_EQ(Line(6).rect.top, reading().board->height() / 2);

  // A click on the next line, shown under the current one, seeks to its start (9.27 s); the
  // board follows on a later tick.
  const Rect next = Line(7).rect;
  QTest::mouseClick(reading().board, Qt::LeftButton, {},
                    QPoint(next.left + next.width / 2, next.top + next.height / 2));
  ASSERT_TRUE(WaitForCaption("Vellumo 00:09")) << Caption().toStdString();
  ASSERT_TRUE(WaitFor([&] { return state().CurrentLineIndex == 7; }));

  // Page 2 turns when the clock shows its marked time, 00:50.
  play().player->Player().SetPosition(49500);
  ASSERT_TRUE(WaitFor([&] { return reading().pageCounter->text() == QStringLiteral("2"); }));
  EXPECT_EQ(Caption(), QStringLiteral("Vellumo 00:50"));
  const PictureWidget& box = *reading().pagePicture;
  EXPECT_EQ(ShownPicture(box).size(), FittedIn(box, QSize(400, 600)));
  // The page is drawn whole above the buttons that stand over the picture's bottom edge.
  const QSize drawn = ShownPicture(box).size().scaled(box.BoxPixels(), Qt::KeepAspectRatio);
  ASSERT_TRUE(reading().playPauseButton->isVisible());
  EXPECT_LE(box.y() + drawn.height() / box.devicePixelRatioF(), reading().playPauseButton->y());
}

TEST_F(RoadTest, PlayPauseFromTheReadingWindowStopsAndResumesTheClock) {
  ASSERT_TRUE(WaitForCaption("Vellumo 00:01"));
  ASSERT_TRUE(reading().playPauseButton->isVisible());
  QTest::mouseClick(reading().playPauseButton, Qt::LeftButton);
  EXPECT_EQ(reading().playPauseButton->text(), QStringLiteral("点击播放"));
  EXPECT_EQ(play().playStateLabel->text(), QStringLiteral("暂停"));
  ASSERT_TRUE(WaitFor(
      [&] { return play().player->Player().PlayState() == AudioPlayback::State::kPaused; }));
  QTest::qWait(300);  // a few clock ticks after the pause took hold
  const QString paused = Caption();
  QTest::qWait(1500);
  EXPECT_EQ(Caption(), paused);

  QTest::mouseClick(reading().playPauseButton, Qt::LeftButton);
  EXPECT_EQ(reading().playPauseButton->text(), QStringLiteral("点击暂停"));
  ASSERT_TRUE(WaitFor([&] { return Caption() != paused; }, 8000));
}

}  // namespace
}  // namespace vellumo::qt
