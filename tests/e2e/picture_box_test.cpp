// The page picture box reads and decodes a page once: a page prepared ahead is shown from what
// was prepared, at once or when its worker is done, and preparing it again does nothing; a page
// is decoded to fit the box, and again only when the box grows.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "qt/picture_box.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

std::string WritePage(const QTemporaryDir& dir, const char* name, Qt::GlobalColor colour,
                      QSize size = QSize(120, 160)) {
  QImage page(size, QImage::Format_RGB32);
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

// A box of 120 × 160 and a folder for its pages.
class PictureBox : public testing::Test {
 protected:
  void SetUp() override { box.resize(120, 160); }

  QTemporaryDir dir;
  PictureWidget box{nullptr};
};

TEST_F(PictureBox, APreparedPageIsShownFromWhatWasPreparedWithoutReadingItAgain) {
  const std::string red = WritePage(dir, "2.jpg", Qt::red);
  const std::string blue = WritePage(dir, "3.jpg", Qt::blue);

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

// Pages of a book that are the same picture (blank pages, a repeated cover) are decoded once and
// kept as each of them.
TEST_F(PictureBox, TheSamePictureAsTwoPagesIsKeptAsBoth) {
  const std::string two = WritePage(dir, "2.jpg", Qt::red);
  const std::string four = WritePage(dir, "4.jpg", Qt::red);
  box.Prepare("Book/2.jpg", two);
  box.Prepare("Book/4.jpg", four);
  // Both workers done (in whichever order a busy machine finishes them)...
  ASSERT_TRUE(WaitFor([&] { return box.ShowPrepared("Book/4.jpg") && !box.IsDecoding(); }));
  ASSERT_TRUE(WaitFor([&] { return box.ShowPrepared("Book/2.jpg") && !box.IsDecoding(); }));
  // ...each page shows at once from the one picture kept.
  ASSERT_TRUE(box.ShowPrepared("Book/4.jpg"));
  EXPECT_FALSE(box.IsDecoding());
  EXPECT_TRUE(Shows(box, Qt::red));
}

// A big page is decoded to fit the box, not at its own size; when the box grows and the resize
// rests, the page on show is decoded again to fit the bigger box.
TEST_F(PictureBox, APageIsDecodedToFitTheBoxAndSharperWhenTheBoxGrows) {
  const std::string scan = WritePage(dir, "2.jpg", Qt::red, QSize(1200, 1600));
  box.show();  // a hidden widget hears of its resizes only when shown
  box.Prepare("Book/2.jpg", scan);
  ASSERT_TRUE(box.ShowPrepared("Book/2.jpg"));
  EXPECT_EQ(ShownPicture(box).size(), QSize(120, 160));

  box.resize(300, 400);
  EXPECT_TRUE(WaitFor([&] { return box.Picture().size() == QSize(300, 400); }))
      << box.Picture().width();
  EXPECT_TRUE(Shows(box, Qt::red));
  // Smaller again, the sharper picture is kept: nothing is decoded.
  box.resize(150, 200);
  ASSERT_TRUE(box.ShowPrepared("Book/2.jpg"));
  EXPECT_FALSE(box.IsDecoding());
  EXPECT_EQ(box.Picture().size(), QSize(300, 400));
}

// A picture given as bytes (the built-in cover, a page the caller read) is sharp in a box that
// grows too, and fits above the foot kept clear for the buttons.
TEST_F(PictureBox, APictureGivenAsBytesIsDecodedSharperWhenTheBoxGrows) {
  const std::string path = WritePage(dir, "cover.jpg", Qt::blue, QSize(1200, 1800));
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  box.show();
  box.ShowDecoded(bytes.toStdString());
  EXPECT_EQ(ShownPicture(box).size(), FittedIn(box, QSize(1200, 1800)));
  EXPECT_LT(box.Picture().height(), 200);

  box.resize(400, 640);
  EXPECT_TRUE(WaitFor([&] { return box.Picture().size() == QSize(400, 600); }))
      << box.Picture().width();
  box.KeepFootClear(40);
  EXPECT_EQ(box.BoxPixels(), QSize(400, 600) * box.devicePixelRatioF());
  EXPECT_TRUE(Shows(box, Qt::blue));
}

}  // namespace
}  // namespace vellumo::qt
