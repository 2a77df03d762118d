// The page picture box reads and decodes a page once: a page prepared ahead is shown from what
// was prepared, at once or when its worker is done, and preparing it again does nothing.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "qt/picture_box.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

std::string WritePage(const QTemporaryDir& dir, const char* name, Qt::GlobalColor colour) {
  QImage page(120, 160, QImage::Format_RGB32);
  page.fill(colour);
  const QString path = dir.filePath(name);
  page.save(path, "JPG");
  return path.toStdString();
}

bool Shows(const PictureWidget& box, Qt::GlobalColor colour) {
  const QImage& shown = ShownPicture(box);
  if (shown.isNull()) return false;
  const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
  const QColor wanted(colour);
  return std::abs(middle.red() - wanted.red()) < 24 &&
         std::abs(middle.green() - wanted.green()) < 24 &&
         std::abs(middle.blue() - wanted.blue()) < 24;
}

TEST(PictureBox, APreparedPageIsShownFromWhatWasPreparedWithoutReadingItAgain) {
  QTemporaryDir dir;
  const std::string red = WritePage(dir, "2.jpg", Qt::red);
  const std::string blue = WritePage(dir, "3.jpg", Qt::blue);
  PictureWidget box(nullptr);
  box.resize(120, 160);

  EXPECT_FALSE(box.ShowPrepared("Book/2.jpg")) << "a page never prepared is the caller's to read";

  box.Prepare("Book/2.jpg", red);
  box.Prepare("Book/3.jpg", blue);
  // Turned to while its worker is still decoding it: shown when that one worker is done.
  ASSERT_TRUE(box.ShowPrepared("Book/3.jpg"));
  EXPECT_TRUE(Shows(box, Qt::blue));

  // Kept: shown at once, nothing left to decode.
  ASSERT_TRUE(WaitFor([&] { return box.ShowPrepared("Book/2.jpg") && !box.IsDecoding(); }));
  EXPECT_TRUE(Shows(box, Qt::red));

  // Prepared again once kept, the file is not read again: changing it shows the kept picture.
  WritePage(dir, "3.jpg", Qt::green);
  box.Prepare("Book/3.jpg", blue);
  ASSERT_TRUE(box.ShowPrepared("Book/3.jpg"));
  EXPECT_FALSE(box.IsDecoding());
  EXPECT_TRUE(Shows(box, Qt::blue));
}

}  // namespace
}  // namespace vellumo::qt
