/*
 * Checks how one line of a lesson text becomes a start time and the words to show. The last
 * bracketed field that reads as a time gives the milliseconds, and the trimmed text after it gives
 * the words; header lines such as a title give time 0 instead. Four tables of rows share one test
 * for this. EarlierTimeTags then works on a line already parsed, for words that are sung or spoken
 * at several times, and a last test feeds in huge and random lines.
 */
#include "lessontext/subtitle_line.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <random>

namespace vellumo {
namespace {

struct LineCase {
  const char* name;
  // A std::string, so that a row can hold a NUL byte when its length is given: 10 bytes of tag and
  // 1 NUL make 11.
  std::string line;
  // No value means that the line shows nothing. That differs from an empty header such as "[ar:]",
  // which gives a line at time 0 with empty text.
  std::optional<SubtitleLine> expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

// The tables below all use this fixture; their prefixes must differ, or the test names would
// clash.
class ParseSubtitleLineTest : public testing::TestWithParam<LineCase> {};

// Presence, time and text are compared together and to the exact millisecond, so the row with 2009
// for "[00:02.01]" holds the truncation in place.
TEST_P(ParseSubtitleLineTest, GivesTheExpectedLine) {
  EXPECT_EQ(ParseSubtitleLine(GetParam().line), GetParam().expected);
}

// The time is in milliseconds: "[01:23.45]" is 1 * 60000 + 23450 = 83450.
const SubtitleLine Line(std::int32_t ms, std::string text) {
  return {ms, std::move(text)};
}

// The rules for one line of a lesson text, as the lesson text format lists them.
INSTANTIATE_TEST_SUITE_P(
    FormatTable, ParseSubtitleLineTest,
    testing::Values(LineCase{"Timed", "[01:23.45]Good morning.", Line(83450, "Good morning.")},
                    LineCase{"TruncatedNotRounded", "[00:02.01]Hi", Line(2009, "Hi")},
                    LineCase{"ExactAboveOneMinute", "[01:02.01]Hi", Line(62010, "Hi")},
                    LineCase{"LastTagCounts", "[00:12.00][00:15.50]Hello", Line(15500, "Hello")},
                    LineCase{"NothingAfterTag", "[00:05.00]", std::nullopt},
                    LineCase{"OnlyBlanksAfterTag", "[00:05.00]   \t ", std::nullopt},
                    LineCase{"Empty", "", std::nullopt},
                    LineCase{"NoTagEnd", "just words", std::nullopt},
                    LineCase{"Title", "[ti:Unit 3 My School]", Line(0, "Unit 3 My School")},
                    LineCase{"EmptyHeader", "[ar:]", Line(0, "")},
                    LineCase{"TwoHeaders", "[ti:A][ar:B]", Line(0, "AB")},
                    LineCase{"HeaderValueNotTrimmed", "[by: Ann ]", Line(0, " Ann ")},
                    LineCase{"HeaderAnywhereInLine", "x[al:Book]y", Line(0, "xBooky")},
                    LineCase{"UpperCaseIsNoHeader", "[TI:Unit 1]", std::nullopt},
                    LineCase{"OffsetTagPassedOver", "[offset:500]", std::nullopt},
                    LineCase{"TextTrimmed", "[00:01.00]  Hi there  ", Line(1000, "Hi there")},
                    LineCase{"MarkerBeforeTagNotShown",
                             "\xB7\xAD"
                             "2[00:41]2\xD2\xB3[00:41.20]Look.",
                             Line(41200, "Look.")}),
    CaseName());

// Mends: the whole tag is read, characters are scanned whole, ideographic blanks are blanks.
INSTANTIATE_TEST_SUITE_P(
    WholeTag, ParseSubtitleLineTest,
    testing::Values(LineCase{"ThreeDigitFraction", "[01:23.456]x", Line(83456, "x")},
                    LineCase{"TwoDigitMinutesWithLongFraction", "[11:23.456]x", Line(683456, "x")},
                    LineCase{"NoFraction", "[00:05]x", Line(5000, "x")},
                    LineCase{"OneDigitMinutes", "[0:05.00]x", Line(5000, "x")},
                    LineCase{"ThreeDigitMinutes", "[100:00.00]x", Line(6000000, "x")},
                    LineCase{"FurtherPiecesIgnored", "[00:01:02]x", Line(1000, "x")},
                    LineCase{"DotWithoutFraction", "[00:07.]x", Line(7000, "x")},
                    LineCase{"NoColon", "[0005.00]x", std::nullopt},
                    LineCase{"NotDecimal", "[ab:cd]x", std::nullopt},
                    LineCase{"Signed", "[-1:00]x", std::nullopt},
                    LineCase{"Exponent", "[00:1e3]x", std::nullopt},
                    LineCase{"BlankInsideTag", "[ 00:01.00]x", std::nullopt},
                    LineCase{"NoTagStart", "00:01.00]x", std::nullopt},
                    LineCase{"BeyondInt32", "[99999999:00.00]x", std::nullopt},
                    LineCase{"HugeMinutes", "[99999999999999999999999:00]x", std::nullopt}),
    CaseName());

// A plain byte search would go wrong in these rows. In "[00:01.00]" followed by 9B 5D, the last 5D
// byte is half a character, and a tag ending there would swallow the first word. A1 A1 must be
// trimmed as a pair, and a lead byte with nothing after it stays in the text rather than being
// dropped or read past the end.
INSTANTIATE_TEST_SUITE_P(
    WholeCharacters, ParseSubtitleLineTest,
    testing::Values(
        // 沒 is 9B 5D: its trail byte is the code of "]".
        LineCase{"TrailByteIsNoTagEnd", "[00:01.00]\x9B\x5D\xD3\xD0",
                 Line(1000, "\x9B\x5D\xD3\xD0")},
        LineCase{"TrailByteAloneIsNoTagEnd", "\x9B\x5D words", std::nullopt},
        // 亃 is 81 5B: its trail byte is the code of "[".
        LineCase{"TrailByteIsNoTagStart", "[00:03.00]\x81\x5Bx", Line(3000, "\x81\x5Bx")},
        LineCase{"HeaderKeepsTrailBytes", "[ti:\x9B\x5D]", Line(0, "\x9B\x5D")},
        LineCase{"FourByteCharacterWhole", "[00:01.00]\x95\x32\x82\x36",
                 Line(1000, "\x95\x32\x82\x36")},
        LineCase{"IdeographicSpacesTrimmed", "[00:01.00]\xA1\xA1Hi\xA1\xA1 ", Line(1000, "Hi")},
        LineCase{"OnlyIdeographicSpaces", "[00:01.00]\xA1\xA1\xA1\xA1", std::nullopt},
        LineCase{"LeadByteAtEnd", "[00:01.00]a\xC4", Line(1000, "a\xC4")}),
    CaseName());

// The tag is the last bracketed field that reads as a time; control characters are blanks.
INSTANTIATE_TEST_SUITE_P(
    BracketsInText, ParseSubtitleLineTest,
    testing::Values(
        LineCase{"BracketedNameAfterText", "[00:00.000] \xD7\xF7\xC7\xFA : SawanoHiroyuki[nZk]",
                 Line(0, "\xD7\xF7\xC7\xFA : SawanoHiroyuki[nZk]")},  // 作曲
        LineCase{"BracketedFieldAtEnd", "[00:01.00]Hello[x]", Line(1000, "Hello[x]")},
        LineCase{"OnlyABracketedField", "[00:01.00][note]", Line(1000, "[note]")},
        LineCase{"SeveralFieldsBeforeTheTime", "[a][b][00:02.00]Hi [c] [d]",
                 Line(2000, "Hi [c] [d]")},
        LineCase{"LastTimeWithoutTextStillPassedOver", "[00:01.00]a[00:02.00]", std::nullopt},
        LineCase{"NoFieldReadsAsATime", "[a]b[c]d", std::nullopt},
        LineCase{"NulAfterTag", std::string("[03:04.95]\0", 11), std::nullopt},
        LineCase{"ControlCharactersTrimmed", "[00:01.00]\x01\x1BHi\x7F\x1F", Line(1000, "Hi")},
        LineCase{"ControlCharactersInsideKept", "[00:01.00]a\tb", Line(1000, "a\tb")}),
    CaseName());

// A line with several times repeats the same words. ParseSubtitleLine gives the last time, and
// this function gives those standing directly before it, in the order of the line.
TEST(EarlierTimeTags, AreTheTimeTagsRightBeforeTheLinesOwn) {
  const auto earlier = [](std::string_view line) {
    // The parsed result is a view and owns no bytes, so the header string has to stay alive until
    // the result has been used.
    std::string header;
    const std::optional<SubtitleLineView> parsed = ParseSubtitleLine(line, header);
    // 99 marks a line that did not parse. An empty list would not do, because it is the right
    // answer for a line with a single time.
    return parsed ? EarlierTimeTags(line, parsed->text) : std::vector<std::int32_t>{99};
  };
  // 01:20.00 is the line's own time and is left out; 00:10.00 comes back as 10000.
  EXPECT_EQ(earlier("[00:10.00][01:20.00]Chorus"), (std::vector<std::int32_t>{10000}));
  EXPECT_EQ(earlier("[00:01][00:02][00:03]  Three times"), (std::vector<std::int32_t>{1000, 2000}));
  EXPECT_TRUE(earlier("[00:01.00]Once").empty());
  // The tags must touch: one blank between them ends the run, so the first time is not reported.
  EXPECT_TRUE(earlier("[00:01.00] [00:02.00]Apart").empty());
  EXPECT_TRUE(earlier("[x][00:02.00]Not a time before").empty());
  // The run is followed backwards from the line's own tag, so 00:01.00 still counts and "[x]"
  // stops it.
  EXPECT_EQ(earlier("[x][00:01.00][00:02.00]Stops at what is no time"),
            (std::vector<std::int32_t>{1000}));
  // 81 5D is one GBK character whose second byte is "]": no tag ends there.
  EXPECT_TRUE(earlier("[00:01.00\x81][00:02.00]Inside a character").empty());
  // The text's own brackets stay text.
  EXPECT_TRUE(earlier("[00:02.00]Look [1][2]").empty());
}

// For the random lines the test is just that each call returns; their results are not looked at,
// since no expected value is known.
TEST(ParseSubtitleLineRobustness, HugeAndBinaryLinesNeitherCrashNorHang) {
  std::string huge(10 * 1024 * 1024, 'a');
  // The tag is ten bytes long and replaces ten, so the size stays at 10485760 and the text must be
  // 10485750 bytes.
  huge.replace(0, 10, "[00:01.00]");
  const auto line = ParseSubtitleLine(huge);
  // Asserted, because the next line reads through the optional.
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->text.size(), huge.size() - 10);

  // A fixed seed, so that a line that crashes the parser comes up again in the next run.
  std::mt19937 random(42);
  for (int round = 0; round < 200; ++round) {
    // Lengths run from 1 to 300; the empty line has its own row in the first table.
    std::string garbage(1 + random() % 300, '\0');
    // The cast keeps the low byte, so NUL, lead bytes and brackets can all turn up.
    for (char& c : garbage) c = static_cast<char>(random());
    (void)ParseSubtitleLine(garbage);
  }
  // 1048576 closing brackets and no opening one. A parser that searched back to the start from
  // each bracket would need about 2^39 steps, which would show as a hang.
  std::string brackets(1 << 20, ']');
  EXPECT_EQ(ParseSubtitleLine(brackets), std::nullopt);
}

}  // namespace
}  // namespace vellumo
