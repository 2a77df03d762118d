// The words of an English line in one form for comparing: split where the words are, each brought
// to lower case and to the long form a contraction stands for, a number to its words, a British
// spelling to the American one. A word may become several compared words (don't → do not,
// 21 → twenty one) or stand for one of two (she'd → she would / had).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// A word as written: its bytes in the text, and its letters and digits in lower case, with any
// apostrophe as "'" and full-width letters and digits as ASCII.
struct WrittenWord {
  std::size_t from = 0;
  std::size_t to = 0;
  std::string plain;
};

std::vector<WrittenWord> WrittenWords(std::string_view utf8);

// One word as compared, and a second form it may equally stand for ("had" beside "would").
struct ComparedForm {
  std::string form;
  std::string otherForm;
  friend bool SameWord(const ComparedForm& a, const ComparedForm& b) {
    return a.form == b.form || (!b.otherForm.empty() && a.form == b.otherForm) ||
           (!a.otherForm.empty() && (a.otherForm == b.form || a.otherForm == b.otherForm));
  }
};

// The compared forms of a text's words in order, each with the index of the written word it came
// from. An "and" inside a number (a hundred and five) is left out, as digits do not write it.
struct ComparedWord {
  ComparedForm form;
  int written = 0;
  // The first form of a word written after a hyphen ("mail" of "e-mail"): the two may be written
  // as one word.
  bool afterHyphen = false;
};
std::vector<ComparedWord> ComparedWords(const std::vector<WrittenWord>& words);

// A number's words: 21 → "twenty one"; 0 to 999,999,999.
std::string NumberInWords(unsigned long number);

}  // namespace vellumo
