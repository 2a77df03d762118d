// Comparing names as Windows does for the Latin letters: file extensions and names in any case.
#pragma once

#include <span>
#include <string_view>

namespace vellumo {

char LowerAscii(char c);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
// The one of `endings` (written in lower case) that `name` ends in, in any case; an empty view for
// none.
std::string_view EndingIgnoringAsciiCase(std::string_view name,
                                         std::span<const std::string_view> endings);

}  // namespace vellumo
