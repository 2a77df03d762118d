/*
 * Fixes the replacement text and the skip for each direction, leaving the conversion itself to the
 * GB18030 codec.
 */
#include "platform/text_codec.h"

#include "platform/gb18030_codec.h"
#include "platform/utf8.h"

namespace vellumo {
std::string Gb18030ToUtf8(std::string_view gb18030) {
  std::string utf8;
  Gb18030ToUtf8(gb18030, utf8);
  return utf8;
}

void Gb18030ToUtf8(std::string_view gb18030, std::string& utf8) {
  // Passing over just one byte lets conversion try again at the very next one.
  Gb18030ToUtf8Replacing(gb18030, "\xEF\xBF\xBD", 1, utf8);
}

std::string Utf8ToGb18030(std::string_view utf8) {
  return Utf8ToGb18030Replacing(utf8, "?", 1);
}

std::string NameForDisplay(std::string_view nameBytes) {
  return IsWellFormedUtf8(nameBytes) ? std::string(nameBytes) : Gb18030ToUtf8(nameBytes);
}

}  // namespace vellumo
