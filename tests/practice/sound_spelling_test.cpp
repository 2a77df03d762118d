/*
 * Checks how a word's sounds, given as space-separated codes, become a phonetic spelling with the
 * wrong sound in brackets, and how a slip becomes a Chinese phrase. The table gives each slip to
 * both functions, so the bracket and the phrase must agree. The last test puts them together in
 * the line shown for a take's weakest word.
 */
#include "practice/sound_spelling.h"

#include <gtest/gtest.h>

#include "practice/take_words.h"

namespace vellumo {
namespace {

struct SpellingCase {
  const char* sounds;
  // The index counts sounds from 0. An empty heard sound means one left out; an index equal to the
  // number of sounds means one added.
  SoundSlip slip;
  const char* spelling;
  const char* heard;
};

TEST(SoundSpelling, MarksTheSoundThatWentWrongAndSaysWhatWasHeard) {
  const SpellingCase cases[] = {
      {"TH IH NG K", {}, "/θɪŋk/", ""},
      {"TH IH NG K", {0, "S"}, "/[θ]ɪŋk/", "th 说成了 s"},
      {"DH IH S", {0, "D"}, "/[ð]ɪs/", "th 说成了 d"},
      {"V EH R IY", {0, "W"}, "/[v]eriː/", "v 说成了 w"},
      {"SH IY P", {1, "IH"}, "/ʃ[iː]p/", "iː 说成了 ɪ"},
      {"B UH K", {2, ""}, "/bʊ[k]/", "漏了词尾的 k"},
      {"B UH K", {3, "AH"}, "/bʊk[ə]/", "词尾多了 ə"},
      {"", {}, "", ""},
      // A slip past the word's sounds (not this word's) says nothing.
      {"B UH K", {7, "S"}, "/bʊk/", ""},
  };
  for (const SpellingCase& c : cases) {
    EXPECT_EQ(PhoneticSpelling(c.sounds, c.slip.at), c.spelling) << c.sounds;
    EXPECT_EQ(SlipText(c.sounds, c.slip), c.heard) << c.sounds;
  }
}

TEST(SoundSpelling, TheWeakestWordIsShownWithItsSpellingAndTheSoundHeard) {
  TakeWords rated;
  RatedWord think;
  think.kind = RatedWord::Kind::kUnclear;
  // "think" is the 5 characters from offset 2 of the caption.
  think.at = 2;
  think.size = 5;
  think.sounds = "TH IH NG K";
  think.slip = {0, "S"};
  rated.words = {{}, think};
  rated.weakest = 1;
  EXPECT_EQ(WeakestWordText(rated, "I think so."), "没听清：think /[θ]ɪŋk/ · th 说成了 s");
  rated.words[1].slip = {};
  rated.words[1].kind = RatedWord::Kind::kMissing;
  EXPECT_EQ(WeakestWordText(rated, "I think so."), "漏了：think /θɪŋk/");
}

}  // namespace
}  // namespace vellumo
