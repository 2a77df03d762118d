// A page picture made smaller to fit its box by averaging: each pixel of the smaller picture is
// the mean of the area of the picture it stands for, so fine print and the one-pixel strokes of a
// two-colour scan come out as even greys instead of a speckle of the pixels a nearest-pixel scaler
// happens to pick. Rows are taken one at a time, so a scan need never be held whole.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vellumo {

class PictureShrinking {
 public:
  // From `width` × `height` pixels to `toWidth` × `toHeight`, neither larger than the picture.
  PictureShrinking(int width, int height, int toWidth, int toHeight);

  // The picture's next row: `width` pixels of four bytes each (blue, green, red, unused).
  void TakeRow(std::span<const std::uint8_t> row);
  // The smaller picture, rows top to bottom, four bytes a pixel as taken, once every row is in.
  // Ends the taking.
  std::vector<std::uint8_t> Shrunk();

 private:
  // Where a source column or row falls: the first place it covers and how much of it, and how
  // much of the next (at most two, as the smaller picture's places are larger).
  struct Share {
    int first = 0;
    double inFirst = 0.0;
    double inNext = 0.0;
  };
  static Share ShareOf(int index, double scale, int places);
  // The smaller picture's row `pending_` is complete: it is written out and the next one moves up.
  void WriteRow();

  int width_;
  int height_;
  int toWidth_;
  int toHeight_;
  double scaleX_;
  double scaleY_;
  int row_ = 0;      // source rows taken
  int pending_ = 0;  // the smaller picture's row being summed in sums_[0]
  std::vector<Share> columns_;
  // Weighted blue, green, red and the weight, for the pending row and the one after it.
  std::array<std::vector<double>, 2> sums_;
  std::vector<std::uint8_t> out_;
};

}  // namespace vellumo
