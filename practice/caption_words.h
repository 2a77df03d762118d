// The English words of a line as a speech engine hears them: each word of the caption where it
// stands, and what is said for it ("10" is "ten", "Mr" is "mister"); the rest of a caption (its
// Chinese, its punctuation) is not spoken in English and is left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct CaptionWord {
  std::size_t at = 0;               // byte offset into the caption
  std::size_t size = 0;             // bytes
  std::vector<std::string> spoken;  // lower-case words said for it, one or more

  friend bool operator==(const CaptionWord&, const CaptionWord&) = default;
};

// The English words of `caption` (UTF-8: no byte of another script looks like a letter), in order;
// a speaker's name before a colon at its start ("Tom: Hello") is not said, and not among them.
std::vector<CaptionWord> EnglishWordsOf(std::string_view caption);

// What is said for a whole number: "twenty one" for 21, "nineteen ninety" for 1990 (four figures
// read as years), figure by figure beyond four figures.
std::vector<std::string> NumberWords(std::string_view digits);

// Every word said for `words`, in order.
std::vector<std::string> SpokenWordsOf(const std::vector<CaptionWord>& words);

}  // namespace vellumo
