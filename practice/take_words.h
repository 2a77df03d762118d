// A learner's take rated word by word: each word of the line found in the take and rated said,
// unclear or missing, and the take's score from how well the sound of each word matches it (the
// speech model's measure, which is about the words, not about whose voice it is).
//
// A word is unclear on two kinds of evidence at once: what else the sound there could be fits it
// clearly better (the engine's judgement), and it fits the word worse than the learner's other
// words fit theirs, each against how well the speaker's own rendering of it fits. Either alone
// flags right words of voices the model knows less well (a child, a synthesiser, a reduced
// "the"), which a learner must not be told are wrong. A word is unclear too where one of its
// usual slips fits far better than the word as it should sound: the sound that went wrong.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lesson/speech_engine.h"
#include "practice/caption_words.h"

namespace vellumo {

struct RatedWord {
  enum class Kind { kSaid, kUnclear, kMissing };
  Kind kind = Kind::kMissing;
  double credit = 0;   // 0 to 1, what the word gives the score
  HeardWord take;      // where it lies in the take (not found: missing)
  HeardWord speaker;   // where it lies in the speaker's line, when that was looked at
  std::size_t at = 0;  // the caption word's place in the caption
  std::size_t size = 0;
  // Its sounds (ARPAbet phones, "TH IH NG K": of its first spoken word when it is said as
  // several), and the one said otherwise, when one was.
  std::string sounds;
  SoundSlip slip;
  friend bool operator==(const RatedWord&, const RatedWord&) = default;
};

struct TakeWords {
  int score = 0;  // 0 to 100
  std::vector<RatedWord> words;
  std::optional<std::size_t> weakest;  // the word that fell shortest, when one did
};

// How much worse than usual (per 10 ms, in the engine's measure of fit) a word must fit, beyond
// how the speaker's fits, to be unclear where something else fits it better.
inline constexpr double kUnclearBelowUsualFit = -10.0;
// A match this good earns the whole of a word's credit.
inline constexpr double kFullCreditMatch = 0.85;

// `heard`: the take judged against the caption words' spoken words (SpokenWordsOf, Judge), in
// order; `speaker`, the speaker's line aligned to them, or empty.
TakeWords RateTakeWords(const std::vector<CaptionWord>& words, std::span<const JudgedWord> heard,
                        std::span<const HeardWord> speaker = {});

// Where each caption word lies, from the first of its spoken words to the last; not found when
// one of them was not.
std::vector<HeardWord> CaptionWordSpans(const std::vector<CaptionWord>& words,
                                        std::span<const HeardWord> heard);

// The word that `step` (+1, -1) leads to from `current` (none: the weakest, or the first).
std::size_t WordToHear(const TakeWords& rated, std::optional<std::size_t> current, int step);

// What the learner reads of the weakest word: "没听清：think /[θ]ɪŋk/ · th 说成了 s",
// "漏了：bear /ber/" (its phonetic spelling where its sounds are known); "" for none.
// `caption` is the line's caption (UTF-8).
std::string WeakestWordText(const TakeWords& rated, std::string_view caption);

}  // namespace vellumo
