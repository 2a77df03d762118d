/*
 * Compares text byte by byte with A to Z folded to lower case, independent of locale; other bytes
 * must match exactly.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace vellumo {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

std::string_view EndingIgnoringAsciiCase(std::string_view name,
                                         std::span<const std::string_view> endings) {
  for (const std::string_view ending : endings) {
    if (name.size() >= ending.size() &&
        EqualIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending)) {
      // The first match in list order wins, and the result is the spelling from `endings`, not the
      // one in `name`.
      return ending;
    }
  }
  return {};
}

}  // namespace vellumo
