/*
 * Checks the conversion between decimal text and double in both directions. The table holds
 * ParseDecimal to reading a whole text or giving no value, and the later tests feed DecimalText's
 * output back through ParseDecimal, so the two must agree exactly. The last test repeats this
 * under a decimal-comma locale, which is state of the whole process and is put back before the
 * test ends.
 */
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <clocale>

#include "tests/support/case_name.h"

namespace vellumo {
namespace {

struct ParseCase {
  const char* name;
  const char* text;
  std::optional<double> value;
};

void PrintTo(const ParseCase& row, std::ostream* out) {
  *out << row.name;
}

class ParseDecimalTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalTest, ReadsTheWholeTextToTheNearestDouble) {
  const ParseCase& c = GetParam();
  // The doubles are compared exactly, without a tolerance, and a parsed number never equals
  // nullopt, so one check covers both accepted and refused texts.
  EXPECT_EQ(ParseDecimal(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDecimalTest,
    testing::Values(ParseCase{"Whole", "41", 41.0}, ParseCase{"Fraction", "02.01", 2.01},
                    ParseCase{"Speed", "0.75", 0.75}, ParseCase{"Negative", "-1.5", -1.5},
                    ParseCase{"TrailingDot", "7.", 7.0}, ParseCase{"LeadingDot", ".5", 0.5},
                    ParseCase{"Exponent", "1e-05", 1e-05},
                    ParseCase{"ManyDigits", "0.30000000000000004", 0.30000000000000004},
                    ParseCase{"LongFraction", "12.3456789012345678901234", 12.345678901234568},
                    ParseCase{"Empty", "", std::nullopt}, ParseCase{"Dot", ".", std::nullopt},
                    ParseCase{"Comma", "0,75", std::nullopt},
                    ParseCase{"TrailingBytes", "1.5x", std::nullopt},
                    ParseCase{"LeadingBlank", " 1", std::nullopt},
                    ParseCase{"Infinity", "inf", std::nullopt},
                    ParseCase{"BareExponent", "1e", std::nullopt}),
    CaseName());

TEST(DecimalText, IsTheShortestTextThatReadsBack) {
  for (const double value :
       {0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 2.0, 41.234, 0.1 + 0.2, 1e-05, 123456.789, 3600.5}) {
    // 0.1 + 0.2 is the hard value in this list: it is not the double nearest to 0.3, so a text cut
    // to "0.3" would read back as a different number.
    const std::string text = DecimalText(value);
    EXPECT_EQ(ParseDecimal(text), value) << text;
  }
  EXPECT_EQ(DecimalText(0.75), "0.75");
  EXPECT_EQ(DecimalText(0.9), "0.9");
  EXPECT_EQ(DecimalText(2.0), "2");
}

// The user's locale may write numbers with a decimal comma; the program's files never do.
TEST(DecimalText, IsTheSameUnderALocaleWithADecimalComma) {
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"}) {
    // setlocale returns null and changes nothing when the system lacks the locale, so the loop
    // stops at the first one that took effect.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      comma = name;
      break;
    }
  }
  EXPECT_EQ(DecimalText(0.75), "0.75");
  EXPECT_EQ(ParseDecimal("0.75"), 0.75);
  // GTEST_SKIP leaves the function at once, so the locale is reset before it; otherwise a comma
  // locale could leak into later tests in the same process.
  std::setlocale(LC_ALL, "C");
  if (comma == nullptr) GTEST_SKIP() << "no locale to try";
}

}  // namespace
}  // namespace vellumo
