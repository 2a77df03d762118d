// Reading and writing UTF-8 one character at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

struct Utf8Character {
  char32_t codePoint;
  std::size_t length;  // in bytes
};

// The well-formed UTF-8 character at `pos`, or nullopt (overlong forms and surrogates included).
std::optional<Utf8Character> DecodeUtf8At(std::string_view text, std::size_t pos);

void AppendUtf8(std::string& out, char32_t codePoint);

bool IsWellFormedUtf8(std::string_view text);

}  // namespace vellumo
