// Checking what a learner wrote down against the line they heard, word by word: case, punctuation
// and spacing do not count, and neither do the ways of writing one word that English allows —
// a contraction or its long form (don't / do not), a number in digits or in words (21 /
// twenty-one), and British or American spelling where the difference is regular (colour / color).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct CheckedWord {
  enum class Verdict { kRight, kWrong, kMissing };
  // The word's bytes in the expected line (punctuation around it left out).
  std::size_t from = 0;
  std::size_t to = 0;
  std::string plain;  // in lower case, as the learner's most missed words are counted
  Verdict verdict = Verdict::kRight;
  std::string written;  // what was written in its place, for a wrong word
};

struct WordCheck {
  std::vector<CheckedWord> words;  // the expected line's words, in order
  std::vector<std::string> extra;  // words written that the line does not have, in order
  int right = 0;
  int Total() const { return static_cast<int>(words.size()); }
  bool AllRight() const { return right == Total() && extra.empty(); }
};

// Whether `text` has a word of Latin letters: a line that can be written down (not a page's
// number, not a row of dots).
bool HasLatinWord(std::string_view text);

// No line to write down is longer than this many words: words beyond it, on either side, are
// not checked.
inline constexpr std::size_t kMostWordsChecked = 200;

// `written` (UTF-8, as typed) against `expected` (UTF-8, the line's caption). A speaker's name
// before a colon at the line's start ("Tom: ") is not said in the recording and not checked.
WordCheck CheckWords(std::string_view expected, std::string_view written);

// What the learner gets for a hint: `written` with the expected line up to and including its first
// word not yet written right, as the line writes it, and which word that is (its index in
// `CheckWords(expected, …).words`); -1 and `written` unchanged when every word is right.
struct Hint {
  std::string written;
  int word = -1;
};
Hint HintFor(std::string_view expected, std::string_view written);

}  // namespace vellumo
