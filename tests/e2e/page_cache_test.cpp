// Pages decoded smaller than their files are kept in the cache folder at a half, a quarter or an
// eighth of their size, and shown from there the next time.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qt/kept_page.h"
#include "qt/page_cache.h"
#include "tests/support/a4_scan.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

constexpr std::size_t kKey = 0x5CA9;

std::vector<std::filesystem::path> Kept(const TempFolder& folder) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::exists(folder.Path())) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::string Png(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "png");
  return bytes.toStdString();
}

// The page's mean grey: near white for paper with lines of print.
int Grey(const QImage& picture) {
  long long sum = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) sum += qGray(picture.pixel(x, y));
  }
  return static_cast<int>(sum / (static_cast<long long>(picture.width()) * picture.height()));
}

TEST(PageCache, AScanIsDecodedOnceAtTheStepItsBoxNeedsAndThenReadFromTheCache) {
  TempFolder folder;
  PageCache pages(folder.Path());
  const std::string scan = A4Scan(Qt::white);  // 2480 x 3508
  const DecodedPicture first = pages.Decode(scan, kKey, QSize(160, 460));
  ASSERT_EQ(first.picture.size(), QSize(160, 226));
  EXPECT_EQ(first.whole, QSize(2480, 3508));
  // The same as decoding the file: smooth and white where the paper is.
  const DecodedPicture direct = DecodePicture(scan, QSize(160, 460));
  EXPECT_NEAR(Grey(first.picture), Grey(direct.picture), 8);
  ASSERT_EQ(Kept(folder).size(), 1U);  // an eighth: 310 x 438
  // A box of the same step, even another size, reads what was kept: kept black, shown black.
  QImage black(310, 438, QImage::Format_Grayscale8);
  black.fill(0);
  std::ofstream(Kept(folder)[0], std::ios::binary | std::ios::trunc) << KeptPageBytes(black);
  const DecodedPicture again = pages.Decode(scan, kKey, QSize(200, 600));
  EXPECT_EQ(again.picture.size(), QSize(200, 282));
  EXPECT_EQ(again.whole, QSize(2480, 3508));
  EXPECT_LT(Grey(again.picture), 10);
  // A box twice as big is the next step, kept beside it.
  EXPECT_GT(Grey(pages.Decode(scan, kKey, QSize(400, 1200)).picture), 200);
  EXPECT_EQ(Kept(folder).size(), 2U);
}

TEST(PageCache, ABrokenKeptPictureIsDecodedFromTheFileAgain) {
  TempFolder folder;
  PageCache pages(folder.Path());
  const std::string scan = A4Scan(Qt::white);
  pages.Decode(scan, kKey, QSize(160, 460));
  ASSERT_EQ(Kept(folder).size(), 1U);
  std::ofstream(Kept(folder)[0], std::ios::binary | std::ios::trunc) << "not a picture";
  const DecodedPicture decoded = pages.Decode(scan, kKey, QSize(160, 460));
  EXPECT_EQ(decoded.picture.size(), QSize(160, 226));
  EXPECT_GT(Grey(decoded.picture), 200);
  std::ifstream kept(Kept(folder)[0], std::ios::binary);
  EXPECT_GT(std::string(std::istreambuf_iterator<char>(kept), {}).size(), 100U);
}

TEST(PageCache, APictureThatFitsWholeOrHoldsNoneKeepsNothing) {
  TempFolder folder;
  PageCache pages(folder.Path());
  QImage small(400, 600, QImage::Format_RGB32);
  small.fill(Qt::white);
  EXPECT_EQ(pages.Decode(Png(small), kKey, QSize(300, 500)).picture.size(), QSize(300, 450));
  EXPECT_TRUE(pages.Decode("not a picture", kKey + 1, QSize(100, 100)).picture.isNull());
  EXPECT_TRUE(Kept(folder).empty());
}

}  // namespace
}  // namespace vellumo::qt
