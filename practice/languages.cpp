/*
 * Tells Chinese captions from others by counting characters, and from that marks the lines a
 * language choice hides. ChooseLanguages builds the marks afresh, so it must run again when the
 * captions or the choice change.
 */
#include "practice/languages.h"

#include <cstdint>

#include "platform/utf8.h"

namespace vellumo {
namespace {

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
    const std::optional<Utf8Character> character = DecodeUtf8At(utf8, at);
    at += character ? character->length : 1;
    const char32_t code = character ? character->codePoint : 0xFFFD;
    // Asked before IsCjk, whose range holds the wide blank 0x3000 and would count it as Chinese.
    if (IsBlank(code)) continue;
    ++visible;
    if (IsCjk(code)) ++cjk;
  }
  // Exactly half is not enough, and a caption with nothing visible is not Chinese (0 > 0).
  return cjk * 2 > visible;
}

void ChooseLanguages(LessonTimeline& timeline, const BoardLines& lines, Languages languages) {
  timeline.SubtitleHidden.clear();
  timeline.HiddenLinesShowLater = languages == Languages::kChineseOnly;
  if (languages == Languages::kBoth) return;
  const std::int32_t n = lines.SubtitleObjects.size();
  // Lines are numbered from 1, so entry 0 stays unused.
  timeline.SubtitleHidden.assign(static_cast<std::size_t>(n) + 1, false);
  for (std::int32_t line = 1; line <= n; ++line) {
    if (timeline.IsHeader(line)) continue;
    const bool chinese = IsChineseText(lines.SubtitleObjects[line].caption);
    // English only hides the Chinese lines; Chinese only hides all others, empty captions
    // included.
    timeline.SubtitleHidden[line] = chinese == (languages == Languages::kEnglishOnly);
  }
}

}  // namespace vellumo
