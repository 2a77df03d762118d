// A pronunciation for an English word no dictionary has (a name, a new word of a lesson), from
// its spelling by rules: good enough to find the word in speech, never exact.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// The sounds of `word` (lower-case letters, perhaps an apostrophe) as ARPAbet phones without
// stress, separated by blanks ("HH EH L OW"); a word with no letters gives "".
std::string PronunciationByRules(std::string_view word);

}  // namespace vellumo
