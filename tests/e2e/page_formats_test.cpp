// Every page format shows as the picture is, smoothly scaled: scanned text pages come as
// two-colour PNGs (palette or grey), greys of every depth, JPEG, BMP and GIF.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qt/picture_decoding.h"
#include "tests/support/case_name.h"
#include "tests/support/two_colour_png.h"

namespace vellumo::qt {
namespace {

constexpr int kSide = test::kPageSide;
using test::PageInk;

std::string Png(int colourType, int depth, const std::string& palette, int inkSample,
                int paperSample) {
  return test::PagePng(colourType, depth, palette, inkSample, paperSample);
}

// The page drawn by Qt in `format`, written as `writer` writes it.
std::string Written(QImage::Format format, const char* writer) {
  QImage page(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) page.setPixel(x, y, PageInk(x, y) ? 0xFF000000U : 0xFFFFFFFFU);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  page.convertToFormat(format, Qt::ThresholdDither).save(&buffer, writer, 100);
  return bytes.toStdString();
}

const std::string kBlackWhite("\0\0\0\xFF\xFF\xFF", 6);
const std::string kWhiteBlack("\xFF\xFF\xFF\0\0\0", 6);

// The bytes are made when the case runs: writing them loads Qt's image plugins, which must not
// happen while the test program starts.
struct FormatCase {
  const char* name;
  std::function<std::string()> bytes;
};

void PrintTo(const FormatCase& row, std::ostream* out) {
  *out << row.name;
}

class PageFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PageFormatTest, ShowsAsThePictureIsSmoothlyScaled) {
  const std::string bytes = GetParam().bytes();
  const DecodedPicture decoded = DecodePicture(bytes, QSize(64, 64));
  ASSERT_FALSE(decoded.picture.isNull());
  EXPECT_EQ(decoded.whole, QSize(kSide, kSide));
  const QImage& shown = decoded.picture;
  ASSERT_EQ(shown.size(), QSize(64, 64));
  const auto grey = [&](int x, int y) { return qGray(shown.pixel(x, y)); };
  for (int y = 4; y < 28; y += 3) {
    for (int x = 4; x < 28; x += 3) {
      ASSERT_LT(grey(x, y), 40) << "ink at " << x << "," << y;
      ASSERT_GT(grey(x + 32, y), 215) << "paper at " << x + 32 << "," << y;
    }
  }
  // Unscaled, every pixel is the picture's.
  const DecodedPicture whole = DecodePicture(bytes, QSize(512, 512));
  ASSERT_EQ(whole.picture.size(), QSize(kSide, kSide));
  for (int y = 0; y < kSide; y += 7) {
    for (int x = 0; x < kSide; x += 5) {
      ASSERT_EQ(qGray(whole.picture.pixel(x, y)) < 128, PageInk(x, y)) << x << "," << y;
    }
  }
  // Fine print scaled down is grey, evenly: not speckled black and white.
  for (int y = 36; y < 60; y += 3) {
    for (int x = 4; x < 60; x += 3) {
      ASSERT_NEAR(grey(x, y), 128, 45) << "print at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PageFormatTest,
    testing::Values(
        FormatCase{"PngOneBitPalette", [] { return Png(3, 1, kBlackWhite, 0, 1); }},
        FormatCase{"PngOneBitPaletteWhiteFirst", [] { return Png(3, 1, kWhiteBlack, 1, 0); }},
        FormatCase{"PngOneBitGrey", [] { return Png(0, 1, "", 0, 1); }},
        FormatCase{"PngTwoBitGrey", [] { return Png(0, 2, "", 0, 3); }},
        FormatCase{"PngFourBitPalette", [] { return Png(3, 4, kBlackWhite, 0, 1); }},
        FormatCase{"PngEightBitGrey", [] { return Png(0, 8, "", 0, 255); }},
        FormatCase{"PngRgb", [] { return Written(QImage::Format_RGB32, "PNG"); }},
        FormatCase{"JpegColour", [] { return Written(QImage::Format_RGB32, "JPG"); }},
        FormatCase{"JpegGrey", [] { return Written(QImage::Format_Grayscale8, "JPG"); }},
        FormatCase{"BmpOneBit", [] { return Written(QImage::Format_Mono, "BMP"); }},
        FormatCase{"BmpColour", [] { return Written(QImage::Format_RGB32, "BMP"); }},
        FormatCase{"WebP", [] { return Written(QImage::Format_RGB32, "WEBP"); }}),
    CaseName());

}  // namespace
}  // namespace vellumo::qt
