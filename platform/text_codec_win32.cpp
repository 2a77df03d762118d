#include <windows.h>

#include <array>
#include <optional>

#include "platform/host_text_codec.h"
#include "platform/utf8.h"
#include "platform/wide_text.h"

namespace vellumo {
namespace {

// GB18030 is code page 54936. A system without it (wine 8 has none) still has GBK, 936, which
// holds every two-byte character; its four-byte ones then do not convert.
UINT Gb18030CodePage() {
  static const UINT page = IsValidCodePage(54936) ? 54936 : 936;
  return page;
}

bool IsDigit(unsigned char c) {
  return c >= 0x30 && c <= 0x39;
}

// Four-byte codes from 90 30 81 30 on count the characters from U+10000 in order: ten per last
// byte, 126 per third and ten per second.
constexpr char32_t kFirstSupplementary = 0x10000;

std::optional<char32_t> SupplementaryFromFourBytes(std::string_view code) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(code[i]); };
  if (b(0) < 0x90 || b(0) > 0xE3 || !IsDigit(b(1)) || b(2) < 0x81 || b(2) > 0xFE || !IsDigit(b(3)))
    return std::nullopt;
  const char32_t index =
      (b(0) - 0x90) * 12600 + (b(1) - 0x30) * 1260 + (b(2) - 0x81) * 10 + (b(3) - 0x30);
  const char32_t code32 = kFirstSupplementary + index;
  return code32 <= 0x10FFFF ? std::optional<char32_t>(code32) : std::nullopt;
}

std::string FourBytesFromSupplementary(char32_t code) {
  char32_t index = code - kFirstSupplementary;
  std::string bytes(4, '\0');
  bytes[3] = static_cast<char>(0x30 + index % 10);
  index /= 10;
  bytes[2] = static_cast<char>(0x81 + index % 126);
  index /= 126;
  bytes[1] = static_cast<char>(0x30 + index % 10);
  bytes[0] = static_cast<char>(0x90 + index / 10);
  return bytes;
}

}  // namespace

bool HostHasAllOfGb18030() {
  return Gb18030CodePage() == 54936;
}

std::string HostGb18030ToUtf8(std::string_view input, std::string_view replacement,
                              std::size_t skip) {
  std::string utf8;
  utf8.reserve(input.size() * 3 / 2);
  // Character by character, so that one that does not convert is replaced and the rest goes on.
  for (std::size_t at = 0; at < input.size();) {
    const auto lead = static_cast<unsigned char>(input[at]);
    if (lead < 0x80) {
      utf8 += static_cast<char>(lead);
      ++at;
      continue;
    }
    const std::size_t length =
        at + 1 < input.size() && IsDigit(static_cast<unsigned char>(input[at + 1])) ? 4 : 2;
    if (length == 4 && at + 4 <= input.size()) {
      if (const std::optional<char32_t> code = SupplementaryFromFourBytes(input.substr(at, 4))) {
        AppendUtf8(utf8, *code);
        at += 4;
        continue;
      }
    }
    std::array<wchar_t, 2> wide{};
    const int made =
        at + length <= input.size()
            ? MultiByteToWideChar(Gb18030CodePage(), MB_ERR_INVALID_CHARS, input.data() + at,
                                  static_cast<int>(length), wide.data(), 2)
            : 0;
    if (lead == 0x80 || lead == 0xFF || made <= 0) {
      utf8 += replacement;
      at += std::min(skip, input.size() - at);
      continue;
    }
    utf8 += Utf8FromWide({wide.data(), static_cast<std::size_t>(made)});
    at += length;
  }
  return utf8;
}

std::string HostUtf8ToGb18030(std::string_view input, std::string_view replacement,
                              std::size_t skip) {
  std::string out;
  out.reserve(input.size());
  for (std::size_t at = 0; at < input.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8At(input, at);
    if (!character) {
      out += replacement;
      at += std::min(skip, input.size() - at);
      continue;
    }
    if (character->codePoint < 0x80) {
      out += static_cast<char>(character->codePoint);
    } else if (character->codePoint >= kFirstSupplementary) {
      out += FourBytesFromSupplementary(character->codePoint);
    } else {
      const std::wstring wide = WideFromUtf8(input.substr(at, character->length));
      std::array<char, 8> bytes{};
      BOOL defaulted = FALSE;
      const UINT page = Gb18030CodePage();
      // 54936 takes no "default used" flag; 936 does, and turns what it lacks into its default.
      const int made = WideCharToMultiByte(page, 0, wide.data(), static_cast<int>(wide.size()),
                                           bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                           page == 54936 ? nullptr : &defaulted);
      if (made <= 0 || defaulted) {
        out += replacement;
      } else {
        out.append(bytes.data(), static_cast<std::size_t>(made));
      }
    }
    at += character->length;
  }
  return out;
}

}  // namespace vellumo
