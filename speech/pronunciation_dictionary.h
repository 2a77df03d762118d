// Words looked up in the model's pronunciation dictionary, a text file of lines "word PH ON ES"
// (a second pronunciation as "word(2) ..."), read through once for all the words of a call rather
// than kept in memory: it holds 130,000 words, a lesson needs a few hundred.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vellumo {

struct DictionaryEntry {
  std::string name;    // the word, or "word(2)" for its second pronunciation
  std::string phones;  // "HH AH L OW"
};

// Every pronunciation the dictionary at `path` has for `words`; none for a word it lacks, and
// none at all when it cannot be read.
std::vector<DictionaryEntry> LookUpPronunciations(const std::string& path,
                                                  std::span<const std::string> words);

}  // namespace vellumo
