// Every page format shows as the picture is, smoothly scaled: scanned text pages come as
// two-colour PNGs (palette or grey), greys of every depth, JPEG, BMP and GIF.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "qt/picture_decoding.h"
#include "tests/support/case_name.h"

namespace vellumo::qt {
namespace {

constexpr int kSide = 256;

// The page: the top left quarter black, the top right white, the bottom half black and white
// columns one pixel wide, as fine print is; `Ink(x, y)` says which.
bool Ink(int x, int y) {
  if (y < kSide / 2) return x < kSide / 2;
  return x % 2 == 0;
}

std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + data;
  png += typed;
  Put32(png, Crc(typed));
}

// A PNG of the page as a scanner's software writes one: `colourType` 0 (grey) or 3 (palette) at
// `depth` bits a pixel, with `palette` (RGB triples) for type 3; ink is sample `inkSample`, paper
// `paperSample`.
std::string Png(int colourType, int depth, const std::string& palette, int inkSample,
                int paperSample) {
  std::string rows;
  for (int y = 0; y < kSide; ++y) {
    rows += '\0';  // no filter
    int bits = 0;
    int filled = 0;
    for (int x = 0; x < kSide; ++x) {
      bits = (bits << depth) | (Ink(x, y) ? inkSample : paperSample);
      filled += depth;
      if (filled == 8) {
        rows += static_cast<char>(bits);
        bits = 0;
        filled = 0;
      }
    }
  }
  const QByteArray packed = qCompress(QByteArray(rows.data(), static_cast<qsizetype>(rows.size())));
  std::string header;
  Put32(header, kSide);
  Put32(header, kSide);
  header += static_cast<char>(depth);
  header += static_cast<char>(colourType);
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  if (colourType == 3) Chunk(png, "PLTE", palette);
  // qCompress puts the length before the zlib stream.
  Chunk(png, "IDAT",
        std::string(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4)));
  Chunk(png, "IEND", "");
  return png;
}

// The page drawn by Qt in `format`, written as `writer` writes it.
std::string Written(QImage::Format format, const char* writer) {
  QImage page(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) page.setPixel(x, y, Ink(x, y) ? 0xFF000000U : 0xFFFFFFFFU);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  page.convertToFormat(format, Qt::ThresholdDither).save(&buffer, writer, 100);
  return bytes.toStdString();
}

const std::string kBlackWhite("\0\0\0\xFF\xFF\xFF", 6);
const std::string kWhiteBlack("\xFF\xFF\xFF\0\0\0", 6);

struct FormatCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const FormatCase& row, std::ostream* out) {
  *out << row.name;
}

class PageFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PageFormatTest, ShowsAsThePictureIsSmoothlyScaled) {
  const DecodedPicture decoded = DecodePicture(GetParam().bytes, QSize(64, 64));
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
  const DecodedPicture whole = DecodePicture(GetParam().bytes, QSize(512, 512));
  ASSERT_EQ(whole.picture.size(), QSize(kSide, kSide));
  for (int y = 0; y < kSide; y += 7) {
    for (int x = 0; x < kSide; x += 5) {
      ASSERT_EQ(qGray(whole.picture.pixel(x, y)) < 128, Ink(x, y)) << x << "," << y;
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
    testing::Values(FormatCase{"PngOneBitPalette", Png(3, 1, kBlackWhite, 0, 1)},
                    FormatCase{"PngOneBitPaletteWhiteFirst", Png(3, 1, kWhiteBlack, 1, 0)},
                    FormatCase{"PngOneBitGrey", Png(0, 1, "", 0, 1)},
                    FormatCase{"PngTwoBitGrey", Png(0, 2, "", 0, 3)},
                    FormatCase{"PngFourBitPalette", Png(3, 4, kBlackWhite, 0, 1)},
                    FormatCase{"PngEightBitGrey", Png(0, 8, "", 0, 255)},
                    FormatCase{"PngRgb", Written(QImage::Format_RGB32, "PNG")},
                    FormatCase{"JpegColour", Written(QImage::Format_RGB32, "JPG")},
                    FormatCase{"JpegGrey", Written(QImage::Format_Grayscale8, "JPG")},
                    FormatCase{"BmpOneBit", Written(QImage::Format_Mono, "BMP")},
                    FormatCase{"BmpColour", Written(QImage::Format_RGB32, "BMP")},
                    FormatCase{"WebP", Written(QImage::Format_RGB32, "WEBP")}),
    CaseName());

}  // namespace
}  // namespace vellumo::qt
