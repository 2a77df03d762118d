/*
 * Converts text between UTF-8 and UTF-16 held in wchar_t units, one code point at a time. Input
 * that cannot be decoded becomes U+FFFD and the conversion goes on.
 */
#include "platform/wide_text.h"

#include "platform/utf8.h"

namespace vellumo {

std::wstring WideFromUtf8(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8At(utf8, at);
    const char32_t code = character ? character->codePoint : 0xFFFD;
    at += character ? character->length : 1;
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten, 0x200,
      // give 0xDE00.
      wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(code);
    }
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  std::string utf8;
  // A lone unit takes at most three bytes and a pair four for its two units, so this is enough.
  utf8.reserve(wide.size() * 3);
  for (std::size_t at = 0; at < wide.size(); ++at) {
    const auto unit = static_cast<char32_t>(wide[at]);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool pairs =
        high && at + 1 < wide.size() && wide[at + 1] >= 0xDC00 && wide[at + 1] <= 0xDFFF;
    if (pairs) {
      AppendUtf8(utf8,
                 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(wide[++at]) - 0xDC00));
    } else {
      AppendUtf8(utf8, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
  }
  return utf8;
}

}  // namespace vellumo
