// UTF-8 and UTF-16 (Windows' wide characters) at the boundary to the Win32 API.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// A sequence that is not well-formed becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace vellumo
