/*
 * Shrinks a picture of four-byte pixels by area averaging, taking source rows from the top down.
 * The constructor works out once how each source column splits between target columns. TakeRow
 * adds every pixel, weighted by the area it covers, to the sums of at most two target rows, and
 * WriteRow turns the upper sums into bytes once later rows can't reach them. Shrunk writes what
 * remains and moves the result out, so it comes last and once.
 */
#include "reading/picture_shrinking.h"

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

constexpr std::size_t kSummed = 4;  // blue, green, red, weight

}  // namespace

// Target sizes are clamped to the source's, so a scale never exceeds 1 and a source pixel touches
// at most two places each way.
PictureShrinking::PictureShrinking(int width, int height, int toWidth, int toHeight)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      toWidth_(std::clamp(toWidth, 1, width_)),
      toHeight_(std::clamp(toHeight, 1, height_)),
      scaleX_(static_cast<double>(toWidth_) / width_),
      scaleY_(static_cast<double>(toHeight_) / height_) {
  columns_.reserve(static_cast<std::size_t>(width_));
  for (int x = 0; x < width_; ++x) columns_.push_back(ShareOf(x, scaleX_, toWidth_));
  for (std::vector<double>& sums : sums_)
    sums.assign(static_cast<std::size_t>(toWidth_) * kSummed, 0);
  out_.reserve(static_cast<std::size_t>(toWidth_) * toHeight_ * 4);
}

// Shrinking 5 to 2 gives scale 0.4: index 2 covers 0.8 to 1.2, so `first` is 0 and both shares are
// 0.2.
PictureShrinking::Share PictureShrinking::ShareOf(int index, double scale, int places) {
  const double from = index * scale;
  const double to = (index + 1) * scale;
  Share share;
  share.first = std::min(static_cast<int>(std::floor(from)), places - 1);
  share.inFirst = std::min(to, share.first + 1.0) - from;
  share.inNext = share.first + 1 < places ? std::max(0.0, to - (share.first + 1.0)) : 0.0;
  return share;
}

void PictureShrinking::TakeRow(std::span<const std::uint8_t> row) {
  if (row_ >= height_) return;
  // Shares only move downwards, so target rows above `down.first` are complete and can be written
  // before this row is added.
  const Share down = ShareOf(row_++, scaleY_, toHeight_);
  while (pending_ < down.first) WriteRow();
  const std::size_t pixels = std::min(row.size() / 4, static_cast<std::size_t>(width_));
  for (std::size_t x = 0; x < pixels; ++x) {
    const Share& across = columns_[x];
    const std::uint8_t* pixel = &row[x * 4];
    for (int r = 0; r < 2; ++r) {
      const double rowWeight = r == 0 ? down.inFirst : down.inNext;
      if (rowWeight <= 0.0) continue;
      for (int c = 0; c < 2; ++c) {
        const double weight = rowWeight * (c == 0 ? across.inFirst : across.inNext);
        // Also keeps `across.first + 1` from running past the last column, where inNext is 0.
        if (weight <= 0.0) continue;
        double* sum = &sums_[static_cast<std::size_t>(r)]
                            [static_cast<std::size_t>(across.first + c) * kSummed];
        for (std::size_t channel = 0; channel < 3; ++channel)
          sum[channel] += weight * pixel[channel];
        sum[3] += weight;
      }
    }
  }
}

void PictureShrinking::WriteRow() {
  if (pending_ >= toHeight_) return;
  const std::vector<double>& sums = sums_[0];
  for (std::size_t x = 0; x < static_cast<std::size_t>(toWidth_); ++x) {
    const double* sum = &sums[x * kSummed];
    for (std::size_t channel = 0; channel < 3; ++channel) {
      // Dividing by the weight gathered keeps the average right when a short row left pixels out;
      // with no weight the channel is 0.
      out_.push_back(sum[3] > 0.0 ? static_cast<std::uint8_t>(
                                        std::clamp(std::lround(sum[channel] / sum[3]), 0L, 255L))
                                  : 0);
    }
    out_.push_back(0);
  }
  // The lower row's partial sums move up, and the emptied row starts the next one.
  std::swap(sums_[0], sums_[1]);
  std::fill(sums_[1].begin(), sums_[1].end(), 0.0);
  ++pending_;
}

std::vector<std::uint8_t> PictureShrinking::Shrunk() {
  while (pending_ < toHeight_) WriteRow();
  return std::move(out_);
}

}  // namespace vellumo
