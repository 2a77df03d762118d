#include "practice/take_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vellumo {
namespace {

using Kind = RatedWord::Kind;

// One spoken word as the engine gives it: where it lies, its match and fit, and whether
// something else fits it better; a fit of kNotFound: passed over.
struct Said {
  double fit;
  bool otherFits = false;
  SoundSlip slip = {};
};
constexpr double kNotFound = 1;

std::vector<JudgedWord> Judged(const std::vector<Said>& words) {
  std::vector<JudgedWord> judged;
  std::int32_t at = 0;
  for (const Said& word : words) {
    JudgedWord said;
    if (word.fit != kNotFound) {
      said.heard = {at, at + 300, 0.9, word.fit};
      said.otherFits = word.otherFits;
      said.slip = word.slip;
    }
    judged.push_back(said);
    at += 400;
  }
  return judged;
}

std::vector<HeardWord> Heard(const std::vector<Said>& words) {
  std::vector<HeardWord> heard;
  for (const JudgedWord& word : Judged(words)) heard.push_back(word.heard);
  return heard;
}

struct WordsCase {
  const char* name;
  const char* caption;
  std::vector<Said> take;
  std::vector<Said> speaker;  // empty: no speaker's line
  std::vector<Kind> kinds;
  std::optional<std::size_t> weakest;
};

class RatedFromTheTake : public testing::TestWithParam<WordsCase> {};

TEST_P(RatedFromTheTake, FlagsOnlyWhatBothKindsOfEvidenceSay) {
  const WordsCase& c = GetParam();
  const TakeWords rated = RateTakeWords(EnglishWordsOf(c.caption), Judged(c.take), Heard(c.speaker));
  std::vector<Kind> kinds;
  for (const RatedWord& word : rated.words) kinds.push_back(word.kind);
  EXPECT_EQ(kinds, c.kinds);
  EXPECT_EQ(rated.weakest, c.weakest);
  for (const RatedWord& word : rated.words) {
    if (word.kind != Kind::kUnclear) {
      EXPECT_FALSE(word.slip.Some()) << "named only when unclear";
    }
  }
}

constexpr Kind S = Kind::kSaid;
constexpr Kind U = Kind::kUnclear;
constexpr Kind M = Kind::kMissing;

INSTANTIATE_TEST_SUITE_P(
    TakeWords, RatedFromTheTake,
    testing::Values(
        // A voice the model fits poorly throughout, with runs of sounds fitting better here and
        // there: its words are as good as its voice allows.
        WordsCase{"AVoiceTheModelKnowsLessWell",
                  "I can see a bear.",
                  {{-62, true}, {-58}, {-65, true}, {-60, true}, {-61}},
                  {},
                  {S, S, S, S, S},
                  std::nullopt},
        // "a" said reduced fits worse than the other words, but so does the speaker's own.
        WordsCase{"AWordTheSpeakerSaysReducedToo",
                  "I can see a bear.",
                  {{-20}, {-22}, {-18}, {-48, true}, {-21}},
                  {{-15}, {-16}, {-14}, {-40}, {-15}},
                  {S, S, S, S, S},
                  std::nullopt},
        WordsCase{"AWordSaidAsAnother",
                  "I can see a bear.",
                  {{-20}, {-22}, {-18}, {-21}, {-55, true}},
                  {{-15}, {-16}, {-14}, {-17}, {-15}},
                  {S, S, S, S, U},
                  4},
        // Either kind of evidence alone is not enough.
        WordsCase{"FitsPoorlyButNothingFitsBetter",
                  "I can see a bear.",
                  {{-20}, {-22}, {-18}, {-21}, {-55}},
                  {},
                  {S, S, S, S, S},
                  std::nullopt},
        WordsCase{"SomethingFitsBetterButTheWordFitsAsUsual",
                  "I can see a bear.",
                  {{-20}, {-22, true}, {-18}, {-21}, {-19}},
                  {},
                  {S, S, S, S, S},
                  std::nullopt},
        // A word missed is weaker than one heard unclear.
        WordsCase{"MissingBeforeUnclear",
                  "I can see a bear.",
                  {{-20}, {-60, true}, {-18}, {kNotFound}, {-19}},
                  {},
                  {S, U, S, M, S},
                  3},
        WordsCase{"OfTwoUnclearTheWorseFitting",
                  "I can see a big bear.",
                  {{-20}, {-45, true}, {-18}, {-21}, {-60, true}, {-19}},
                  {},
                  {S, U, S, S, U, S},
                  4},
        // A sound said otherwise (the engine hears a slip only where it fits far better) marks
        // the word, however well it fits.
        WordsCase{"ASlipHeard",
                  "I think so.",
                  {{-20}, {-19, false, {0, "S"}}, {-21}},
                  {},
                  {S, U, S},
                  1},
        WordsCase{"ASlipInAnUnclearWord",
                  "I think so.",
                  {{-20}, {-55, true, {0, "S"}}, {-21}},
                  {},
                  {S, U, S},
                  1},
        // "21" is said as two words: it is as good as the worse of them.
        WordsCase{"ANumberSaidAsTwoWords",
                  "I am 21.",
                  {{-20}, {-19}, {-21}, {-58, true}},
                  {},
                  {S, S, U},
                  2}),
    [](const testing::TestParamInfo<WordsCase>& param) { return std::string(param.param.name); });

TEST(TakeWords, TheScoreComesFromHowWellEachWordMatches) {
  const std::vector<CaptionWord> words = EnglishWordsOf("I can see a bear.");
  std::vector<JudgedWord> heard = Judged({{-20}, {-20}, {-20}, {-20}, {kNotFound}});
  heard[1].heard.match = 0.425;  // half of a full word's credit
  const TakeWords rated = RateTakeWords(words, heard);
  EXPECT_EQ(rated.score, 70);  // (3 + 0.5) of 5 words
  EXPECT_EQ(rated.words[4].kind, Kind::kMissing);
  EXPECT_EQ(WeakestWordText(rated, "I can see a bear."), "漏了：bear");
}

}  // namespace
}  // namespace vellumo
