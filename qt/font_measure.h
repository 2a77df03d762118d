// How wide a caption is drawn in the template object's font. A lesson can hold a million
// captions, and laying each out as text costs microseconds; so where the font lays text out as
// the sum of its characters' advances (checked once, on the pairs fonts kern or join),
// a caption of plain Latin and CJK characters is measured by adding advances kept per character,
// in the 1/64 pixel units the text layout adds them in. Everything else is laid out as text.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "board/board_model.h"

namespace vellumo::qt {

class FontMeasure : public CaptionMeasure {
 public:
  explicit FontMeasure(const QFont& font);
  int CaptionWidth(std::string_view caption) override;
  int CaptionHeight(std::string_view caption) override;
  void SetPixelSize(int pixels) override;
  // The width as the text layout gives it, character advances aside.
  int LaidOutWidth(std::string_view caption) const;

 private:
  std::optional<int> SummedWidth(std::string_view caption);
  int Advance64(char16_t c);
  bool LaysOutAsSum();

  QFont font_;
  QFontMetrics metrics_;
  QFontMetricsF exactMetrics_;
  int height_;  // every caption's: one line of the font
  // Per BMP character, -1 until first needed; in blocks of 256 characters made when first
  // needed, as a lesson uses a few of the 256 blocks.
  using AdvanceBlock = std::array<int, 256>;
  std::array<std::unique_ptr<AdvanceBlock>, 256> advances64_;
  std::optional<bool> laysOutAsSum_;  // found out at the first caption
};

}  // namespace vellumo::qt
