/*
 * Splits a word's sounds at blanks and builds its variants, each with one change: first the
 * substitutions from the table, sound by sound, then the two changes at a final consonant.
 */
#include "speech/sound_slips.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

namespace vellumo {
namespace {

// A sound and what it is said as.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kSaidAs = {{
    {"TH", "S"},
    {"TH", "F"},
    {"DH", "Z"},
    {"DH", "D"},
    {"V", "W"},
    {"L", "N"},
    {"N", "L"},
    {"R", "L"},
    {"IY", "IH"},
    {"IH", "IY"},
    {"UW", "UH"},
    {"UH", "UW"},
}};

// Enough for ARPAbet, where vowels, and no consonants, begin with one of these letters.
bool IsVowel(std::string_view sound) {
  return !sound.empty() && (sound[0] == 'A' || sound[0] == 'E' || sound[0] == 'I' ||
                            sound[0] == 'O' || sound[0] == 'U');
}

std::string Joined(const std::vector<std::string>& sounds) {
  std::string joined;
  for (const std::string& sound : sounds) joined += (joined.empty() ? "" : " ") + sound;
  return joined;
}

}  // namespace

std::vector<SlippedWord> SlipsOf(std::string_view sounds) {
  std::vector<std::string> word;
  std::istringstream split{std::string(sounds)};
  for (std::string sound; split >> sound;) word.push_back(sound);
  std::vector<SlippedWord> slips;
  for (std::size_t i = 0; i < word.size(); ++i) {
    for (const auto& [sound, said] : kSaidAs) {
      if (word[i] != sound) continue;
      std::vector<std::string> slipped = word;
      slipped[i] = said;
      // "TH IH NG K" gives "S IH NG K" and "F IH NG K" at 0, then "TH IY NG K" at 1.
      slips.push_back({{static_cast<int>(i), std::string(said)}, Joined(slipped)});
    }
  }
  // A final consonant left out, or a vowel said after it (a word of one sound would have
  // nothing left).
  if (word.size() >= 2 && !IsVowel(word.back())) {
    std::vector<std::string> shorter(word.begin(), word.end() - 1);
    // An empty sound marks the omission: "K AE T" gives place 2 and "K AE".
    slips.push_back({{static_cast<int>(word.size() - 1), ""}, Joined(shorter)});
    std::vector<std::string> longer = word;
    longer.push_back("AH");
    // The added vowel's place is one past the last sound: "K AE T AH" has it at 3, so it indexes
    // no sound of the original word.
    slips.push_back({{static_cast<int>(word.size()), "AH"}, Joined(longer)});
  }
  return slips;
}

}  // namespace vellumo
