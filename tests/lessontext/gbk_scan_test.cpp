#include "lessontext/gbk_scan.h"

#include <gtest/gtest.h>

#include <random>

namespace vellumo {
namespace {

// Unit boundaries found the slow way, walking every unit from the start.
std::vector<bool> WalkedBoundaries(std::string_view text) {
  std::vector<bool> boundary(text.size() + 1, false);
  for (std::size_t pos = 0; pos < text.size(); pos += UnitLength(text, pos)) boundary[pos] = true;
  return boundary;
}

std::size_t WalkedFind(std::string_view text, std::string_view needle) {
  const std::vector<bool> boundary = WalkedBoundaries(text);
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (boundary[pos] && text.compare(pos, needle.size(), needle) == 0) return pos;
  }
  return kNotFound;
}

// Texts of ASCII, lead-range bytes and the marker bytes, the mix where boundaries go wrong.
std::string RandomText(std::mt19937& random) {
  static const char kBytes[] = {'[',    ']',    'a',    '2',    '\x5D', '\x9B', '\xB7', '\xAD',
                                '\xD2', '\xB3', '\xA1', '\x81', '\x30', '\xFE', '\x80', '\xFF'};
  std::string text(random() % 40, ' ');
  for (char& c : text) c = kBytes[random() % sizeof kBytes];
  return text;
}

TEST(GbkScan, JumpingToCandidatesAgreesWithWalkingEveryUnit) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random);
    const std::vector<bool> boundary = WalkedBoundaries(text);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      ASSERT_EQ(IsUnitBoundary(text, pos), boundary[pos]) << round << " at " << pos;
    }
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
  }
}

}  // namespace
}  // namespace vellumo
