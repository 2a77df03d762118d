#include "practice/languages.h"

#include <cstdint>

namespace vellumo {
namespace {

// The code point at `at`, moving `at` past it; a byte that starts no valid sequence is taken alone.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more && at < text.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return code;
}

bool IsCjk(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

bool IsBlank(char32_t code) {
  return code <= 0x20 || code == 0x3000;
}

}  // namespace

Languages NextLanguages(Languages languages) {
  switch (languages) {
    case Languages::kBoth:
      return Languages::kEnglishOnly;
    case Languages::kEnglishOnly:
      return Languages::kChineseOnly;
    default:
      return Languages::kBoth;
  }
}

bool IsChineseText(std::string_view utf8) {
  int visible = 0;
  int cjk = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t code = NextCodePoint(utf8, at);
    if (IsBlank(code)) continue;
    ++visible;
    if (IsCjk(code)) ++cjk;
  }
  return cjk * 2 > visible;
}

void ChooseLanguages(SharedState& state, Languages languages) {
  state.SubtitleHidden.clear();
  state.HiddenLinesShowLater = languages == Languages::kChineseOnly;
  if (languages == Languages::kBoth) return;
  const std::int32_t n = state.SubtitleObjects.size();
  state.SubtitleHidden.assign(static_cast<std::size_t>(n) + 1, false);
  for (std::int32_t line = 1; line <= n; ++line) {
    const bool header = static_cast<std::size_t>(line) < state.SubtitleHeaders.size() &&
                        state.SubtitleHeaders[line];
    if (header) continue;
    const bool chinese = IsChineseText(state.SubtitleObjects[line].caption);
    state.SubtitleHidden[line] = chinese == (languages == Languages::kEnglishOnly);
  }
}

}  // namespace vellumo
