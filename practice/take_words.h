// A learner's take rated word by word: each word of the line found in the take and rated said,
// unclear or missing by how well the sound there matches it (the speech model's measure, which
// is about the words, not about whose voice it is), and the take's score from its words.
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
  friend bool operator==(const RatedWord&, const RatedWord&) = default;
};

struct TakeWords {
  int score = 0;  // 0 to 100
  std::vector<RatedWord> words;
  std::optional<std::size_t> weakest;  // the word that fell shortest, when one did
};

// A match this good or better is a word said; from kUnclearMatch to it, unclear.
inline constexpr double kSaidMatch = 0.6;
inline constexpr double kUnclearMatch = 0.25;
// A match this good earns the whole of a word's credit.
inline constexpr double kFullCreditMatch = 0.85;

// `heard`: the take aligned to the caption words' spoken words (SpokenWordsOf), in order;
// `speaker`, the speaker's line aligned to them, or empty.
TakeWords RateTakeWords(const std::vector<CaptionWord>& words, std::span<const HeardWord> heard,
                        std::span<const HeardWord> speaker = {});

// Where each caption word lies, from the first of its spoken words to the last; not found when
// one of them was not.
std::vector<HeardWord> CaptionWordSpans(const std::vector<CaptionWord>& words,
                                        std::span<const HeardWord> heard);

// The word that `step` (+1, -1) leads to from `current` (none: the weakest, or the first).
std::size_t WordToHear(const TakeWords& rated, std::optional<std::size_t> current, int step);

// What the learner reads of the weakest word: "没听清：brown", "漏了：bear"; "" for none.
// `caption` is the line's caption (UTF-8).
std::string WeakestWordText(const TakeWords& rated, std::string_view caption);

}  // namespace vellumo
