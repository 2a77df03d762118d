#include "practice/letter_sounds.h"

#include <array>
#include <vector>

namespace vellumo {
namespace {

struct Spelling {
  std::string_view letters;
  std::string_view sounds;
};

// Longest spellings first: the first that matches at a place is taken.
constexpr std::array<Spelling, 47> kSpellings = {{
    {"tion", "SH AH N"}, {"sion", "ZH AH N"}, {"ture", "CH ER"}, {"eigh", "EY"}, {"ough", "AO"},
    {"augh", "AO"},      {"igh", "AY"},       {"tch", "CH"},     {"dge", "JH"},  {"sch", "S K"},
    {"ch", "CH"},        {"sh", "SH"},        {"th", "TH"},      {"ph", "F"},    {"wh", "W"},
    {"ck", "K"},         {"ng", "NG"},        {"qu", "K W"},     {"gh", ""},     {"ee", "IY"},
    {"ea", "IY"},        {"oo", "UW"},        {"ou", "AW"},      {"ow", "OW"},   {"oa", "OW"},
    {"ai", "EY"},        {"ay", "EY"},        {"ei", "EY"},      {"oi", "OY"},   {"oy", "OY"},
    {"au", "AO"},        {"aw", "AO"},        {"ew", "UW"},      {"ie", "IY"},   {"ue", "UW"},
    {"ui", "UW"},        {"er", "ER"},        {"ir", "ER"},      {"ur", "ER"},   {"ar", "AA R"},
    {"or", "AO R"},      {"x", "K S"},        {"a", "AE"},       {"e", "EH"},    {"i", "IH"},
    {"o", "AA"},         {"u", "AH"},
}};

// A vowel before one consonant and a final e says its name: "name", "time", "home".
constexpr std::array<Spelling, 5> kLongVowels = {{
    {"a", "EY"},
    {"e", "IY"},
    {"i", "AY"},
    {"o", "OW"},
    {"u", "UW"},
}};

std::string_view ConsonantSound(char c) {
  switch (c) {
    case 'b':
      return "B";
    case 'd':
      return "D";
    case 'f':
      return "F";
    case 'h':
      return "HH";
    case 'j':
      return "JH";
    case 'k':
      return "K";
    case 'l':
      return "L";
    case 'm':
      return "M";
    case 'n':
      return "N";
    case 'p':
      return "P";
    case 'r':
      return "R";
    case 's':
      return "S";
    case 't':
      return "T";
    case 'v':
      return "V";
    case 'w':
      return "W";
    case 'z':
      return "Z";
    default:
      return "";
  }
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

}  // namespace

std::string PronunciationByRules(std::string_view word) {
  std::string letters;
  for (const char c : word) {
    if (c >= 'a' && c <= 'z') letters += c;
  }
  // "kn" and "wr" at the start say only their second letter.
  if (letters.starts_with("kn") || letters.starts_with("wr")) letters.erase(0, 1);
  const std::size_t n = letters.size();
  // A final e after a consonant is silent; it makes the vowel before that consonant long.
  const bool silentE = n > 2 && letters[n - 1] == 'e' && !IsVowel(letters[n - 2]);
  const std::size_t spoken = silentE ? n - 1 : n;
  const std::size_t longVowelAt =
      silentE && n > 3 && IsVowel(letters[n - 3]) && (n < 4 || !IsVowel(letters[n - 4])) ? n - 3
                                                                                         : n;
  std::vector<std::string_view> sounds;
  std::size_t i = 0;
  while (i < spoken) {
    const std::string_view rest = std::string_view(letters).substr(i, spoken - i);
    const char c = rest[0];
    if (i == longVowelAt) {
      for (const Spelling& vowel : kLongVowels) {
        if (vowel.letters[0] == c) sounds.push_back(vowel.sounds);
      }
      ++i;
      continue;
    }
    // A doubled consonant is one sound.
    if (i > 0 && c == letters[i - 1] && !IsVowel(c)) {
      ++i;
      continue;
    }
    if (c == 'y') {
      if (i == 0) {
        sounds.push_back("Y");
      } else if (i + 1 == spoken) {
        sounds.push_back(spoken <= 3 ? "AY" : "IY");  // "my", "happy"
      } else {
        sounds.push_back("IH");
      }
      ++i;
      continue;
    }
    if (c == 'c' || c == 'g') {
      const bool soft = rest.size() > 1 && (rest[1] == 'e' || rest[1] == 'i' || rest[1] == 'y');
      if (!(c == 'c' && rest.starts_with("ch")) && !(c == 'g' && rest.starts_with("gh"))) {
        sounds.push_back(c == 'c' ? (soft ? "S" : "K") : (soft && i > 0 ? "JH" : "G"));
        ++i;
        continue;
      }
    }
    bool matched = false;
    for (const Spelling& spelling : kSpellings) {
      if (rest.starts_with(spelling.letters)) {
        if (!spelling.sounds.empty()) sounds.push_back(spelling.sounds);
        i += spelling.letters.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    const std::string_view sound = ConsonantSound(c);
    if (!sound.empty()) sounds.push_back(sound);
    ++i;
  }
  // The plural or possessive s after a voiced sound is a z ("dogs"); left as s, the engine still
  // finds the word.
  std::string out;
  for (const std::string_view sound : sounds) {
    if (!out.empty()) out += ' ';
    out += sound;
  }
  return out;
}

}  // namespace vellumo
