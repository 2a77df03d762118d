// The program's own GB18030 conversion, which every build uses, checked against glibc's iconv for
// every code.
#include <iconv.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/gb18030_codec.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

std::string IconvConvert(const char* to, const char* from, const std::string& input) {
  iconv_t descriptor = iconv_open(to, from);
  std::string output(input.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(descriptor, &in, &inLeft, &out, &outLeft);
  iconv_close(descriptor);
  if (result == static_cast<std::size_t>(-1)) return "<none>";
  output.resize(output.size() - outLeft);
  return output;
}

// Counts through the four-byte codes in order; the bytes run over 126, 10, 126 and 10 values, the
// last fastest. Index 189000 gives 90 30 81 30, the code of U+10000.
std::string FourByteCode(std::uint32_t index) {
  const char b4 = static_cast<char>(0x30 + index % 10);
  index /= 10;
  const char b3 = static_cast<char>(0x81 + index % 126);
  index /= 126;
  const char b2 = static_cast<char>(0x30 + index % 10);
  return {static_cast<char>(0x81 + index / 10), b2, b3, b4};
}

// What the tables give for one code, as iconv would say it: "<none>" for a code that is none.
std::string TablesDecode(const std::string& code) {
  const std::string utf8 = Gb18030ToUtf8Replacing(code, "<none>", code.size());
  return utf8.find("<none>") != std::string::npos ? "<none>" : utf8;
}

TEST(Gb18030Codec, DecodesEveryTwoAndFourByteCodeAsIconvDoes) {
  int differing = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      differing += TablesDecode(code) != IconvConvert("UTF-8", "GB18030", code);
    }
  }
  // Index 39419 is 84 31 A4 39, the code of U+FFFF.
  for (std::uint32_t index = 0; index < 39420; ++index) {
    const std::string code = FourByteCode(index);
    differing += TablesDecode(code) != IconvConvert("UTF-8", "GB18030", code);
  }
  // Samples above the BMP, ending at U+10FFFF.
  for (std::uint32_t index : {189000u, 189000u + 0x12345, 189000u + 0xFFFFF}) {
    const std::string code = FourByteCode(index);
    differing += TablesDecode(code) != IconvConvert("UTF-8", "GB18030", code);
  }
  EXPECT_EQ(differing, 0);
}

TEST(Gb18030Codec, EncodesEveryCharacterAsIconvDoes) {
  int differing = 0;
  for (char32_t character = 0x80; character < 0x30000; ++character) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (character >= 0xD800 && character <= 0xDFFF) continue;
    std::string utf8;
    AppendUtf8(utf8, character);
    const std::string ours = Utf8ToGb18030Replacing(utf8, "<none>", utf8.size());
    // Each mismatch is counted, but only the first five are named.
    if (ours != IconvConvert("GB18030", "UTF-8", utf8) && ++differing <= 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(character);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(Gb18030Codec, ReplacesWhatIsNoCodeAndGoesOn) {
  EXPECT_EQ(Gb18030ToUtf8Replacing("a\xFF"
                                   "b\xC4",
                                   "?", 1),
            "a?b?");
  // 81 30 81 lacks its fourth byte, so 30 is kept as the digit 0.
  EXPECT_EQ(Gb18030ToUtf8Replacing("\x81\x30\x81", "?", 1), "?0?");
  EXPECT_EQ(Utf8ToGb18030Replacing("a\xFF"
                                   "b",
                                   "?", 1),
            "a?b");
}

}  // namespace
}  // namespace vellumo
