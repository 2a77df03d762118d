/*
 * Compares the fast GBK scanning functions with slow models that walk the text unit by unit from
 * its start. Random texts go through both, and any difference in boundaries, finds or trimming
 * stops the test. The models take their unit lengths from UnitLength, so they check the jumping
 * and not the length rule itself.
 */
#include "lessontext/gbk_scan.h"

#include <gtest/gtest.h>

#include <random>

namespace vellumo {
namespace {

// Unit boundaries found the slow way, walking every unit from the start.
std::vector<bool> WalkedBoundaries(std::string_view text) {
  // The extra entry stands for the end of the text and stays false, as the walk stops before it.
  std::vector<bool> boundary(text.size() + 1, false);
  for (std::size_t pos = 0; pos < text.size(); pos += UnitLength(text, pos)) boundary[pos] = true;
  return boundary;
}

std::size_t WalkedFind(std::string_view text, std::string_view needle) {
  const std::vector<bool> boundary = WalkedBoundaries(text);
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // Near the end compare() sees a shortened piece, which cannot equal a longer needle, so no
    // bounds check is needed.
    if (boundary[pos] && text.compare(pos, needle.size(), needle) == 0) return pos;
  }
  return kNotFound;
}

// The text between the first and the last unit that is not blank, found by walking every unit.
std::string_view WalkedTrim(std::string_view text) {
  const std::vector<bool> boundary = WalkedBoundaries(text);
  // These starting values make begin < end false when no unit is kept, which gives the empty view.
  std::size_t begin = text.size(), end = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!boundary[pos]) continue;
    const bool asciiBlank = static_cast<unsigned char>(text[pos]) <= 0x20 || text[pos] == 0x7F;
    // A lone A1 as the last byte gives a one-byte piece and so is not taken for the wide blank.
    const bool wideBlank = text.substr(pos, 2) == "\xA1\xA1";
    if (asciiBlank || wideBlank) continue;
    begin = std::min(begin, pos);
    // A kept unit may be longer than one byte; end moves on to the next boundary so that its trail
    // bytes are not cut off.
    end = pos + 1;
    while (end < text.size() && !boundary[end]) ++end;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

// Texts of ASCII, lead-range bytes, blanks and the marker bytes, the mix where boundaries go wrong.
std::string RandomText(std::mt19937& random) {
  // Filled from single characters, the array has no closing NUL, so sizeof counts just the listed
  // bytes. A1 stands twice, which makes the pair A1 A1 likelier.
  static const char kBytes[] = {'[',    ']',    'a',    '2',    '\x5D', '\x9B', '\xB7',
                                '\xAD', '\xD2', '\xB3', '\xA1', '\x81', '\x30', '\xFE',
                                '\x80', '\xFF', ' ',    '\t',   '\0',   '\xA1'};
  std::string text(random() % 40, ' ');
  for (char& c : text) c = kBytes[random() % sizeof kBytes];
  return text;
}

TEST(GbkScan, JumpingToCandidatesAgreesWithWalkingEveryUnit) {
  // The fixed seed repeats the same texts in each run, so the round number in a failure is enough
  // to find its text again.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random);
    const std::vector<bool> boundary = WalkedBoundaries(text);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      ASSERT_EQ(IsUnitBoundary(text, pos), boundary[pos]) << round << " at " << pos;
    }
    // The literals are split because a hex escape takes in every hex digit after it: "\xAD2" would
    // be one escape.
    for (std::string_view needle : {"]", "[",
                                    "\xB7\xAD"
                                    "2[",
                                    "]2\xD2\xB3", "\xA1\xA1"}) {
      ASSERT_EQ(FindUnits(text, needle), WalkedFind(text, needle)) << round;
    }
    std::size_t last = kNotFound;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      if (boundary[pos] && text[pos] == ']') last = pos;
    }
    ASSERT_EQ(FindLastUnit(text, ']'), last) << round;
    ASSERT_EQ(TrimBlanks(text), WalkedTrim(text)) << round;
  }
}

}  // namespace
}  // namespace vellumo
