// A page picture is read by its own format's reader alone, and kept in the cache without Qt's
// image writer: asked to find a format, or to write one, Qt loads every image plugin on the
// machine, with TIFF's, WebP's and MNG's libraries.
#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <string>

#include "qt/page_cache.h"
#include "qt/picture_decoding.h"
#include "tests/support/process_maps.h"
#include "tests/support/temp_folder.h"
#include "tests/support/two_colour_png.h"

namespace vellumo::qt {
namespace {

TEST(PicturePlugins, PngAndJpegPagesLoadNoOtherImagePlugin) {
  QFile jpeg(QStringLiteral(VELLUMO_SOURCE_SAMPLES "/demo/At the Library/1.jpg"));
  ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
  const std::string pages[] = {test::PagePng(0, 8, "", 0, 255), jpeg.readAll().toStdString()};
  for (const std::string& page : pages) {
    EXPECT_FALSE(DecodePicture(page, QSize(64, 64)).picture.isNull());
  }
  // Shown small, the JPEG page is kept in the cache, then read from it.
  TempFolder cache;
  PageCache cached(cache.Path());
  for (int shown = 0; shown < 2; ++shown) {
    EXPECT_FALSE(cached.Decode(pages[1], 1, QSize(64, 64)).picture.isNull());
  }
  EXPECT_FALSE(std::filesystem::is_empty(cache.Path()));
  for (const char* other : {"libqtiff", "libqwebp", "libqmng", "libqtga", "libqico", "libqicns"}) {
    EXPECT_FALSE(test::ProcessMaps(other)) << other;
  }
}

}  // namespace
}  // namespace vellumo::qt
