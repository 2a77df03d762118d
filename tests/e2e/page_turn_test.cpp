// A page turn at its marked time with 300-dpi scans as pages: the pictures were decoded ahead of
// time on a worker, so the turn only swaps one in and the window keeps answering.
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/stall_meter.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/a4_scan.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

TEST(PageTurn, AMarkedTurnToA300DpiScanLeavesTheWindowAnswering) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc",
             "[00:00.50]One.\r\n"
             "\xB7\xAD"
             "2[00:02]2\xD2\xB3[00:02.50]Two.\r\n");  // 翻2[00:02]2页
  book.Write("Unit/1.jpg", A4Scan(Qt::white));
  book.Write("Unit/2.jpg", A4Scan(Qt::lightGray));
  VellumoApp app(book.Text());
  app.Start();
  ReadingWindowQt& reading = app.ReadingWindow();
  reading.window.resize(1000, 700);
  app.Core().ListAndOpen("Unit.mp3");
  ASSERT_FALSE(ShownPicture(*reading.pagePicture).isNull());
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 1200; }, 8000));

  StallMeter meter;  // from just before the turn at 00:02 to just after it
  ASSERT_TRUE(WaitFor([&] { return reading.pageCounter->text() == QStringLiteral("2"); }, 8000));
  const QImage& page = ShownPicture(*reading.pagePicture);
  QTest::qWait(100);  // the page is painted
  EXPECT_EQ(page.pixelColor(page.width() / 2, 5), QColor(Qt::lightGray));
  std::cout << "longest time without an answer around the turn: " << meter.LongestMs() << " ms\n";
  EXPECT_LT(meter.LongestMs(), 150);  // a generous bound; the figure is above
}

}  // namespace
}  // namespace vellumo::qt
