/*
 * Turns a word's sounds, given as ARPABET names with white space between, into IPA between slashes
 * or into a short Chinese remark on one slip. Both split the text the same way and count sounds
 * from 0, with the position just past the last sound standing for an added ə. Names are looked up
 * in one table, and one it lacks adds nothing to the text.
 */
#include "practice/sound_spelling.h"

#include <array>
#include <sstream>
#include <vector>

namespace vellumo {
namespace {

struct SoundNames {
  std::string_view arpabet;
  std::string_view ipa;
  std::string_view letters;  // what a pupil calls it; a vowel by its IPA
};

// The count is part of the type: a new sound needs it raised too.
constexpr std::array<SoundNames, 39> kSounds = {{
    {"AA", "ɑː", "ɑː"}, {"AE", "æ", "æ"},   {"AH", "ʌ", "ʌ"},   {"AO", "ɔː", "ɔː"},
    {"AW", "aʊ", "aʊ"}, {"AY", "aɪ", "aɪ"}, {"B", "b", "b"},    {"CH", "tʃ", "ch"},
    {"D", "d", "d"},    {"DH", "ð", "th"},  {"EH", "e", "e"},   {"ER", "ɜː", "ɜː"},
    {"EY", "eɪ", "eɪ"}, {"F", "f", "f"},    {"G", "ɡ", "g"},    {"HH", "h", "h"},
    {"IH", "ɪ", "ɪ"},   {"IY", "iː", "iː"}, {"JH", "dʒ", "j"},  {"K", "k", "k"},
    {"L", "l", "l"},    {"M", "m", "m"},    {"N", "n", "n"},    {"NG", "ŋ", "ng"},
    {"OW", "əʊ", "əʊ"}, {"OY", "ɔɪ", "ɔɪ"}, {"P", "p", "p"},    {"R", "r", "r"},
    {"S", "s", "s"},    {"SH", "ʃ", "sh"},  {"T", "t", "t"},    {"TH", "θ", "th"},
    {"UH", "ʊ", "ʊ"},   {"UW", "uː", "uː"}, {"V", "v", "v"},    {"W", "w", "w"},
    {"Y", "j", "y"},    {"Z", "z", "z"},    {"ZH", "ʒ", "zh"},
}};

// The match is exact, so "ah" or "AH0" is not found. The pointer is into the constant table and
// stays valid.
const SoundNames* NamesOf(std::string_view sound) {
  for (const SoundNames& names : kSounds) {
    if (names.arpabet == sound) return &names;
  }
  return nullptr;
}

std::vector<std::string> Split(std::string_view sounds) {
  std::vector<std::string> split;
  std::istringstream in{std::string(sounds)};
  for (std::string sound; in >> sound;) split.push_back(sound);
  return split;
}

std::string Ipa(std::string_view sound) {
  const SoundNames* names = NamesOf(sound);
  return names != nullptr ? std::string(names->ipa) : std::string();
}

std::string Letters(std::string_view sound) {
  const SoundNames* names = NamesOf(sound);
  return names != nullptr ? std::string(names->letters) : std::string();
}

}  // namespace

// "K AE T" with `marked` 1 gives "/k[æ]t/", and with 3, the number of sounds, "/kæt[ə]/". A
// negative `marked` marks nothing.
std::string PhoneticSpelling(std::string_view sounds, int marked) {
  const std::vector<std::string> split = Split(sounds);
  if (split.empty()) return {};
  std::string spelling = "/";
  for (std::size_t i = 0; i < split.size(); ++i) {
    const bool mark = static_cast<int>(i) == marked;
    spelling += (mark ? "[" : "") + Ipa(split[i]) + (mark ? "]" : "");
  }
  if (marked == static_cast<int>(split.size())) spelling += "[ə]";
  return spelling + "/";
}

std::string SlipText(std::string_view sounds, const SoundSlip& slip) {
  const std::vector<std::string> split = Split(sounds);
  // A position past the added ə fits no sound of this word, so there is no remark.
  if (!slip.Some() || slip.at > static_cast<int>(split.size())) return {};
  if (slip.at == static_cast<int>(split.size())) return "词尾多了 ə";
  const std::string& sound = split[static_cast<std::size_t>(slip.at)];
  if (slip.said.empty()) return "漏了词尾的 " + Letters(sound);
  // "TH IH NG K" with `at` 0 and `said` "S" gives "th 说成了 s".
  return Letters(sound) + " 说成了 " + Letters(slip.said);
}

}  // namespace vellumo
