// A page turn at its marked time with 300-dpi scans as pages: the pictures were decoded ahead of
// time on a worker, so the turn only swaps one in and the window keeps answering.
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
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

// Pages as lesson packs name them ("001.png" ... "010.png"), and a marker to page 10.
TEST(PageTurn, PagesByAnyNameAndAMarkerBeyondPageEight) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc",
             "[00:00.50]One.\r\n"
             "\xB7\xAD"
             "10[00:01]10\xD2\xB3[00:01.50]Ten.\r\n");  // 翻10[00:01]10页
  const auto colour = [](int page) { return QColor::fromHsv(page * 30, 200, 200).rgb(); };
  for (int page = 1; page <= 10; ++page) {
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(colour(page));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    char name[16];
    std::snprintf(name, sizeof name, "Unit/%03d.png", page);
    book.Write(name, png.toStdString());
  }
  VellumoApp app(book.Text());
  app.Start();
  ReadingWindowQt& reading = app.ReadingWindow();
  app.Core().ListAndOpen("Unit.mp3");
  ASSERT_TRUE(WaitFor([&] { return !ShownPicture(*reading.pagePicture).isNull(); }, 4000));
  EXPECT_EQ(ShownPicture(*reading.pagePicture).pixel(5, 5), colour(1));
  ASSERT_TRUE(WaitFor([&] { return reading.pageCounter->text() == QStringLiteral("10"); }, 8000));
  ASSERT_TRUE(
      WaitFor([&] { return ShownPicture(*reading.pagePicture).pixel(5, 5) == colour(10); }, 4000));
  QTest::mouseClick(reading.nextPageButton, Qt::LeftButton);  // round to page 1
  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace vellumo::qt
