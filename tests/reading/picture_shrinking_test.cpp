#include "reading/picture_shrinking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vellumo {
namespace {

// A 256 × 256 page as a two-colour scan holds it: the top left quarter black, the top right
// white, the bottom half black and white columns one pixel wide (fine print).
bool Ink(int x, int y) {
  return y < 128 ? x < 128 : x % 2 == 0;
}

std::vector<std::uint8_t> Row(int y) {
  std::vector<std::uint8_t> row;
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t grey = Ink(x, y) ? 0 : 255;
    row.insert(row.end(), {grey, grey, grey, 0});
  }
  return row;
}

// Shrunk to sizes a box asks for, the black and white areas stay so and the fine print becomes
// an even grey, never a speckle of black and white pixels.
TEST(PictureShrinking, AveragesFinePrintToGreyAndKeepsPlainAreas) {
  for (const int side : {160, 100, 97, 33}) {
    PictureShrinking shrinking(256, 256, side, side);
    for (int y = 0; y < 256; ++y) shrinking.TakeRow(Row(y));
    const std::vector<std::uint8_t> shrunk = shrinking.Shrunk();
    ASSERT_EQ(shrunk.size(), static_cast<std::size_t>(side) * side * 4);
    const auto grey = [&](int x, int y) {
      return shrunk[(static_cast<std::size_t>(y) * side + x) * 4 + 1];
    };
    EXPECT_EQ(grey(side / 8, side / 8), 0) << side;
    EXPECT_EQ(grey(side - 1 - side / 8, side / 8), 255) << side;
    for (int y = side * 5 / 8; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        EXPECT_GT(grey(x, y), 60) << side << " at " << x << "," << y;
        EXPECT_LT(grey(x, y), 195) << side << " at " << x << "," << y;
      }
    }
  }
}

TEST(PictureShrinking, TheSameSizeIsThePictureItself) {
  PictureShrinking shrinking(256, 256, 256, 256);
  std::vector<std::uint8_t> whole;
  for (int y = 0; y < 256; ++y) {
    const std::vector<std::uint8_t> row = Row(y);
    shrinking.TakeRow(row);
    whole.insert(whole.end(), row.begin(), row.end());
  }
  EXPECT_EQ(shrinking.Shrunk(), whole);
}

}  // namespace
}  // namespace vellumo
