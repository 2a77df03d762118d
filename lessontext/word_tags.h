// Word times inside a line, as enhanced LRC writes them: "<00:01.00>Good <00:01.40>morning". The
// tags are no text; their times say when each word is spoken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct WordStart {
  std::size_t at = 0;  // where the word starts in the text without its tags
  std::int32_t ms = 0;

  friend bool operator==(const WordStart&, const WordStart&) = default;
};

// `text` (GB18030 bytes) without its word tags, and where each tag stood in what is left, with its
// time. A "<" that does not open a time tag is text; tags count on character boundaries only.
std::string WithoutWordTags(std::string_view text, std::vector<WordStart>& words);

}  // namespace vellumo
