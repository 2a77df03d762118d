// A page turn at its marked time with 300-dpi scans as pages: the pictures were decoded ahead of
// time on a worker, so the turn only swaps one in and the window keeps answering.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/stall_meter.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// A 300-dpi A4 scan: 2480 x 3508 pixels of JPEG with lines of text on it.
std::string A4Scan(Qt::GlobalColor paper) {
  QImage page(2480, 3508, QImage::Format_RGB32);
  page.fill(paper);
  QPainter painter(&page);
  painter.setFont(QFont(QStringLiteral("Sans"), 60));
  for (int y = 200; y < 3400; y += 120) painter.drawText(150, y, QStringLiteral("Unit 3  Page"));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  page.save(&buffer, "JPG", 90);
  return bytes.toStdString();
}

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
  FunctionWindowQt& reading = app.FunctionWindow();
  reading.window.resize(1000, 700);
  app.Core().ListAndOpen("Unit.mp3");
  ASSERT_FALSE(ShownPicture(*reading.pagePicture).isNull());
  QMediaPlayer& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.position() > 1200; }, 8000));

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
