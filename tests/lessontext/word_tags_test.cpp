/*
 * Checks that WithoutWordTags returns a line without its inline time tags and reports where each
 * timed word starts. Each row gives the tagged text, the plain text expected back and the
 * WordStart list, whose pairs are a byte offset into the plain text and a time in milliseconds.
 * Text in angle brackets that is not a complete time stays in the line.
 */
#include "lessontext/word_tags.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace vellumo {
namespace {

struct WordTagsCase {
  const char* name;
  std::string text;
  std::string plain;
  std::vector<WordStart> words;
};

void PrintTo(const WordTagsCase& row, std::ostream* out) {
  *out << row.name;
}

class WordTagsTest : public testing::TestWithParam<WordTagsCase> {};

TEST_P(WordTagsTest, AreTakenOutOfTheTextWithTheirTimes) {
  std::vector<WordStart> words{{99, 99}};  // what was there before is replaced
  // This call also fills words, so it has to come before the comparison of words below.
  EXPECT_EQ(WithoutWordTags(GetParam().text, words), GetParam().plain);
  EXPECT_EQ(words, GetParam().words);
}

// In TwoWords "Good " takes five bytes, so the second word starts at 5. In ClosingTag the last
// offset, 8, is the length of "Hi there": a tag after the last word still gives an entry, one past
// the end.
INSTANTIATE_TEST_SUITE_P(
    Lines, WordTagsTest,
    testing::Values(WordTagsCase{"TwoWords",
                                 "<00:01.00>Good <00:01.40>morning",
                                 "Good morning",
                                 {{0, 1000}, {5, 1400}}},
                    WordTagsCase{"ClosingTag",
                                 "<00:01.00>Hi <00:01.50>there<00:02.00>",
                                 "Hi there",
                                 {{0, 1000}, {3, 1500}, {8, 2000}}},
                    WordTagsCase{"NoTags", "Good morning", "Good morning", {}},
                    WordTagsCase{"NotATime", "a <b> c <00:01.00>d", "a <b> c d", {{8, 1000}}},
                    WordTagsCase{"Unclosed", "x <00:01.00", "x <00:01.00", {}},
                    // 你 C4 E3 and 好 BA C3 in GBK: offsets are bytes of the text without its tags.
                    WordTagsCase{"Chinese",
                                 "<00:01.00>\xC4\xE3<00:01.30>\xBA\xC3",
                                 "\xC4\xE3\xBA\xC3",
                                 {{0, 1000}, {2, 1300}}}),
    CaseName());

}  // namespace
}  // namespace vellumo
