/*
 * Measures captions by adding up character advances, and falls back to a full text layout where
 * that sum could differ. CaptionWidth asks SummedWidth first; it gives up on long captions, on
 * characters outside the simple ranges, and on any font that fails the trial in LaysOutAsSum.
 * Advances and the trial's outcome are kept until the pixel size changes, so SetPixelSize has to
 * renew everything derived from the font.
 */
#include "qt/font_measure.h"

#include <algorithm>
#include <cmath>

#include "platform/utf8.h"
#include "qt/board_widget.h"

namespace vellumo::qt {
namespace {

// Characters that are laid out one after the other with their own advances: no marks that combine,
// no shaping that joins. Latin, general punctuation, CJK punctuation, kana, ideographs, full width.
bool IsSimpleCharacter(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F) || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF01 && c <= 0xFF60);
}

constexpr int kUnknown = -1;

}  // namespace

// height_ is read from metrics_, so metrics_ must stay declared before it.
FontMeasure::FontMeasure(const QFont& font)
    : font_(font), metrics_(font), exactMetrics_(font), height_(metrics_.height()) {}

void FontMeasure::SetPixelSize(int pixels) {
  // Setting the same size again keeps the advances gathered so far.
  if (font_.pixelSize() == pixels) return;
  font_.setPixelSize(pixels);
  metrics_ = QFontMetrics(font_);
  exactMetrics_ = QFontMetricsF(font_);
  height_ = metrics_.height();
  // Advances and the kerning trial hold for one size only; both are worked out again when next
  // needed.
  for (std::unique_ptr<AdvanceBlock>& block : advances64_) block.reset();
  laysOutAsSum_.reset();
}

// Measures the string the board really draws, with a long caption cut and its mark added.
int FontMeasure::LaidOutWidth(std::string_view caption) const {
  return metrics_.horizontalAdvance(ShownCaption(caption));
}

int FontMeasure::Advance64(char16_t c) {
  // The high byte picks the block and the low byte the slot: U+4F60 is slot 0x60 of block 0x4F.
  std::unique_ptr<AdvanceBlock>& block = advances64_[c >> 8];
  if (!block) {
    block = std::make_unique<AdvanceBlock>();
    block->fill(kUnknown);
  }
  int& advance = (*block)[c & 0xFF];
  if (advance == kUnknown) {
    // Kept in 1/64 pixel, so fractions survive until the whole caption is summed: an advance of
    // 7.5 pixels is stored as 480.
    advance = static_cast<int>(std::lround(exactMetrics_.horizontalAdvance(QChar(c)) * 64.0));
  }
  return advance;
}

bool FontMeasure::LaysOutAsSum() {
  if (!laysOutAsSum_) {
    // The pairs a font kerns or joins if it kerns or joins any, and sentences of the lessons' kind.
    static const char* const kTelling[] = {"AV",
                                           "AW",
                                           "AY",
                                           "AT",
                                           "Av",
                                           "Aw",
                                           "Ay",
                                           "FA",
                                           "F,",
                                           "F.",
                                           "LT",
                                           "LV",
                                           "LW",
                                           "LY",
                                           "PA",
                                           "P,",
                                           "P.",
                                           "RT",
                                           "RV",
                                           "RW",
                                           "RY",
                                           "TA",
                                           "Ta",
                                           "Te",
                                           "To",
                                           "Tr",
                                           "Tu",
                                           "Tw",
                                           "Ty",
                                           "T,",
                                           "T.",
                                           "VA",
                                           "Va",
                                           "Ve",
                                           "Vo",
                                           "V,",
                                           "V.",
                                           "WA",
                                           "Wa",
                                           "We",
                                           "Wo",
                                           "W,",
                                           "W.",
                                           "YA",
                                           "Ya",
                                           "Ye",
                                           "Yo",
                                           "Y,",
                                           "Y.",
                                           "ff",
                                           "fi",
                                           "fl",
                                           "r,",
                                           "r.",
                                           "y,",
                                           "y.",
                                           "\"A",
                                           "'A",
                                           "11",
                                           "Where is the library? It is next to the park.",
                                           "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C"
                                           "\xE6\xB1\xA4\xE5\xA7\x86\xE3\x80\x82 Hello, Tom."};
    laysOutAsSum_ = true;
    for (const char* text : kTelling) {
      long long sum = 0;
      const QString laidOut = QString::fromUtf8(text);
      for (QChar c : laidOut) sum += Advance64(c.unicode());
      // Adding 32 before the division rounds to the nearest pixel: a sum of 1000 is 15.625 pixels
      // and gives 16. One sample that differs settles the matter for this font and size.
      if (metrics_.horizontalAdvance(laidOut) != (sum + 32) / 64) {
        laysOutAsSum_ = false;  // kerning or shaping: lay every caption out
        break;
      }
    }
  }
  return *laysOutAsSum_;
}

std::optional<int> FontMeasure::SummedWidth(std::string_view caption) {
  // The limit counts bytes, so a caption of three-byte ideographs passes it at 334 characters.
  // Such captions go to LaidOutWidth, which measures only what ShownCaption leaves of them.
  if (caption.size() > 1000 || !LaysOutAsSum()) return std::nullopt;
  long long sum = 0;
  for (std::size_t at = 0; at < caption.size();) {
    const auto byte = static_cast<unsigned char>(caption[at]);
    if (byte < 0x80) {  // most of an English line: no decoding needed
      // A tab or another control character has no plain advance to add, so the whole caption is
      // laid out instead.
      if (!IsSimpleCharacter(byte)) return std::nullopt;
      sum += Advance64(byte);
      ++at;
      continue;
    }
    const std::optional<Utf8Character> c = DecodeUtf8At(caption, at);
    // Bytes that do not decode, combining marks and joining scripts end the sum here; a partial
    // sum is never returned.
    if (!c || !IsSimpleCharacter(c->codePoint)) return std::nullopt;
    // The cast loses nothing, as IsSimpleCharacter accepts no code point above 0xFF60.
    sum += Advance64(static_cast<char16_t>(c->codePoint));
    at += c->length;
  }
  // An empty caption comes out as 0, since 32 / 64 is 0 in whole numbers.
  return static_cast<int>((sum + 32) / 64);  // rounded as the text layout rounds its sum
}

int FontMeasure::CaptionWidth(std::string_view caption) {
  const std::optional<int> summed = SummedWidth(caption);
  // Tests whether there is a sum, not its value, so a width of 0 counts as an answer.
  return summed ? *summed : LaidOutWidth(caption);
}

int FontMeasure::CaptionHeight(std::string_view) {
  // The caption's text plays no part, because each is drawn as a single line.
  return height_;
}

}  // namespace vellumo::qt
