/*
 * Turns the raw bytes of a lesson file into GB18030 text. A byte-order mark decides first, even
 * against the encoding asked for; without one the asked encoding decides, and automatic falls back
 * on the guess. Unicode input is first brought to clean UTF-8 and then converted, while other
 * bytes pass through unchanged and unchecked.
 */
#include "lessontext/lesson_text_decoding.h"

#include <cstdint>
#include <optional>

#include "lessontext/encoding_guess.h"
#include "platform/text_codec.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

unsigned char Byte(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

// Both decoders append through here, so a mark in the middle of a text, as joined files leave
// behind, is dropped as well.
void AppendKept(std::string& out, char32_t cp) {
  if (cp != kByteOrderMark) AppendUtf8(out, cp);
}

// Well-formed UTF-8 without any U+FEFF; each malformed byte becomes "?".
std::string CleanUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::optional<Utf8Character> decoded = DecodeUtf8At(text, pos)) {
      AppendKept(out, decoded->codePoint);
      pos += decoded->length;
    } else {
      out += '?';
      // Moves on one byte only, so a valid character right after the bad byte is still read.
      ++pos;
    }
  }
  return out;
}

// UTF-16 to well-formed UTF-8 without any U+FEFF; a lone surrogate or odd last byte becomes "?".
std::string Utf16ToUtf8(std::string_view text, bool bigEndian) {
  const auto unitAt = [&](std::size_t pos) -> char32_t {
    const unsigned first = Byte(text, pos);
    const unsigned second = Byte(text, pos + 1);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  // Two bytes of UTF-16 give at most three of UTF-8, and a surrogate pair turns four into four, so
  // this is enough.
  out.reserve(text.size() * 3 / 2);
  std::size_t pos = 0;
  for (; pos + 1 < text.size(); pos += 2) {
    const char32_t unit = unitAt(pos);
    // A high surrogate needs a complete second unit, hence two more bytes. D83D DE00 gives 0x10000
    // + 0xF400 + 0x200 = U+1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 3 < text.size()) {
      const char32_t low = unitAt(pos + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendKept(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        pos += 2;
        continue;
      }
    }
    // Only the unpaired half is consumed; the unit after it is read in its own right.
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      out += '?';
    } else {
      AppendKept(out, unit);
    }
  }
  if (pos < text.size()) out += '?';
  return out;
}

// Must know the same marks as DecodeLessonText: a marked file missed here could be handed back
// undecoded by the overload for temporaries.
bool HasByteOrderMark(std::string_view fileBytes) {
  return fileBytes.starts_with(kUtf8Mark) || fileBytes.starts_with(kUtf16LittleMark) ||
         fileBytes.starts_with(kUtf16BigMark);
}

bool IsUtf8(std::string_view fileBytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kGbk:
      return false;
    case TextEncoding::kUtf8:
      return true;
    default:
      return ReadsAsUtf8(fileBytes);
  }
}

}  // namespace

// Cycles automatic, GBK, UTF-8 and back to automatic.
TextEncoding NextTextEncoding(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kAutomatic:
      return TextEncoding::kGbk;
    case TextEncoding::kGbk:
      return TextEncoding::kUtf8;
    default:
      return TextEncoding::kAutomatic;
  }
}

std::string DecodeLessonText(std::string_view fileBytes, TextEncoding encoding) {
  if (fileBytes.starts_with(kUtf8Mark)) {
    return Utf8ToGb18030(CleanUtf8(fileBytes.substr(kUtf8Mark.size())));
  }
  if (fileBytes.starts_with(kUtf16LittleMark)) {
    return Utf8ToGb18030(Utf16ToUtf8(fileBytes.substr(2), false));
  }
  if (fileBytes.starts_with(kUtf16BigMark)) {
    return Utf8ToGb18030(Utf16ToUtf8(fileBytes.substr(2), true));
  }
  if (IsUtf8(fileBytes, encoding)) return Utf8ToGb18030(CleanUtf8(fileBytes));
  return std::string(fileBytes);
}

// Bytes that need no conversion are moved out instead of copied, so the caller's string must not
// be relied on afterwards.
std::string DecodeLessonText(std::string&& fileBytes, TextEncoding encoding) {
  const bool unicode = HasByteOrderMark(fileBytes) || IsUtf8(fileBytes, encoding);
  return unicode ? DecodeLessonText(std::string_view(fileBytes), encoding) : std::move(fileBytes);
}

}  // namespace vellumo
