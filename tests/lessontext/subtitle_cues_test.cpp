/*
 * Checks how SubRip and WebVTT captions become timed lines. ParseCues is given whole files of both
 * forms, while the timing line and the styling inside captions are also tried alone, where odd
 * input is easier to pin down. Times are in milliseconds.
 */
#include "lessontext/subtitle_cues.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Two lines under one timing give two entries with the same times. The fraction counts as
// decimals, so 00:01:02,25 is 62250 and not 62025. A block without a valid timing is dropped with
// its text.
TEST(ParseCues, SubRipGivesEveryCaptionLineItsCuesTimes) {
  const std::string srt =
      "1\r\n00:00:01,000 --> 00:00:03,500\r\nGood morning.\r\n\xD4\xE7\xC9\xCF\xBA\xC3\r\n\r\n"
      "2\r\n00:01:02,25 --> 01:00:04,000\r\n<i>Hello</i>, {\\an8}Tom!\r\n\r\n"
      "3\r\nnot a timing\r\nskipped\r\n";
  EXPECT_EQ(ParseCues(srt), (std::vector<CueLine>{
                                {1000, 3500, "Good morning."},
                                {1000, 3500, "\xD4\xE7\xC9\xCF\xBA\xC3"},  // 早上好
                                {62250, 3604000, "Hello, Tom!"},
                            }));
}

// A voice tag puts its speaker before the words, without its class: "v.loud Ann Lee" gives "Ann
// Lee: ".
TEST(ParseCues, WebVttPassesOverItsHeaderNotesAndSettings) {
  const std::string vtt =
      "\xEF\xBB\xBFWEBVTT - a lesson\n\nNOTE made by hand\nthree lines\n\n"
      "intro\n00:01.500 --> 00:04.000 align:start position:10%\n<v Tom>Hi &amp; bye</v>\n\n"
      "00:00:05.000 --> 00:00:06.000\n<v.loud Ann Lee><c.yellow>Yes</c> <00:00:05.500>no\n";
  EXPECT_EQ(ParseCues(vtt), (std::vector<CueLine>{
                                {1500, 4000, "Tom: Hi & bye"},
                                {5000, 6000, "Ann Lee: Yes no"},
                            }));
}

// A fraction is required, seconds stop below 60, and 999999 hours would not fit 32 bits of
// milliseconds.
TEST(ParseCueTiming, ReadsBothFormsAndRefusesTheRest) {
  const std::vector<std::pair<std::string, std::optional<std::pair<int, int>>>> cases = {
      {"00:00:01,000 --> 00:00:02,000", std::pair{1000, 2000}},
      {"00:01.5 --> 00:02.25", std::pair{1500, 2250}},
      {"  01:00:00.000-->01:00:01.000  ", std::pair{3600000, 3601000}},
      {"00:00:01,000 --> ", std::nullopt},
      {"00:00:01 --> 00:00:02", std::nullopt},
      {"00:61.000 --> 00:62.000", std::nullopt},
      {"a --> b", std::nullopt},
      {"00:00:01,000", std::nullopt},
      {"999999:00:00,000 --> 999999:00:01,000", std::nullopt},
  };
  for (const auto& [line, timing] : cases) {
    const auto parsed = ParseCueTiming(line);
    // Asserted first, since reading an empty optional below would be undefined.
    ASSERT_EQ(parsed.has_value(), timing.has_value()) << line;
    if (parsed) {
      EXPECT_EQ(*parsed, (std::pair<std::int32_t, std::int32_t>(*timing))) << line;
    }
  }
}

// "&lt;3&gt;" ends up as "<3>" and is not removed as a tag, so entities must be decoded after the
// tags are gone.
TEST(WithoutCueStyling, KeepsTheWordsAndGbkBytesWhole) {
  // 沒 (9B 5D) and 亇 (81 7B): trail bytes that read as "]" and "{" stay part of their characters.
  EXPECT_EQ(WithoutCueStyling("\x9B\x5D{\\b1}x\x81\x7B<b>y</b> &lt;3&gt; &nbsp;"),
            "\x9B\x5Dx\x81\x7By <3>");
  // Braces without a backslash and a "<" before a blank are ordinary text.
  EXPECT_EQ(WithoutCueStyling("a < b and {c}"), "a < b and {c}");
  EXPECT_EQ(WithoutCueStyling("<v>Nobody</v>"), "Nobody");
}

}  // namespace
}  // namespace vellumo
