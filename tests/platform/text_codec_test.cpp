#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(Gb18030ToUtf8, ConvertsCharactersOfEveryLength) {
  EXPECT_EQ(Gb18030ToUtf8("Hi \xC4\xE3\xBA\xC3"), "Hi \xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(Gb18030ToUtf8("\x95\x32\x82\x36"), "\xF0\xA0\x80\x80");  // U+20000
  EXPECT_EQ(Gb18030ToUtf8(""), "");
}

TEST(Gb18030ToUtf8, InvalidSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(Gb18030ToUtf8("a\xFF"
                          "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Gb18030ToUtf8("a\xC4"), "a\xEF\xBF\xBD");  // cut off at the end
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(i * 37 + 11);
  EXPECT_FALSE(Gb18030ToUtf8(garbage).empty());
}

TEST(Utf8ToGb18030, ConvertsAndReplacesWhatDoesNotConvert) {
  EXPECT_EQ(Utf8ToGb18030("\xE4\xBD\xA0\xE5\xA5\xBD"), "\xC4\xE3\xBA\xC3");
  EXPECT_EQ(Utf8ToGb18030("a\xFF"
                          "b"),
            "a?b");
}

// 你好 is C4 E3 BA C3 in GBK and E4 BD A0 E5 A5 BD in UTF-8.
TEST(NameForDisplay, ShowsUtf8AsItIsAndAnythingElseAsGb18030) {
  EXPECT_EQ(NameForDisplay("Unit 3.mp3"), "Unit 3.mp3");
  EXPECT_EQ(NameForDisplay("\xE4\xBD\xA0\xE5\xA5\xBD.mp3"), "\xE4\xBD\xA0\xE5\xA5\xBD.mp3");
  EXPECT_EQ(NameForDisplay("\xC4\xE3\xBA\xC3.mp3"), "\xE4\xBD\xA0\xE5\xA5\xBD.mp3");
  EXPECT_EQ(NameForDisplay("a\xFF"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vellumo
