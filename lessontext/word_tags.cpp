/*
 * Splits a line with inline time tags into plain text and word start times in one pass, copying
 * the stretches between tags.
 */
#include "lessontext/word_tags.h"

#include <optional>

#include "lessontext/gbk_scan.h"
#include "lessontext/subtitle_line.h"

namespace vellumo {

std::string WithoutWordTags(std::string_view text, std::vector<WordStart>& words) {
  words.clear();
  std::string kept;
  kept.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t open = FindUnits(text, "<"); open != kNotFound;
       open = FindUnits(text, "<", open + 1)) {
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    const std::optional<std::int32_t> ms = ParseTimeTag(text.substr(open + 1, close - open - 1));
    if (!ms) continue;
    kept.append(text.substr(from, open - from));
    // Taken after the append, the size is the tag's place in the output: "Hi <00:01.00>you"
    // records 3 and 1000 ms.
    words.push_back(WordStart{kept.size(), *ms});
    from = close + 1;
    open = close;
  }
  kept.append(text.substr(from));
  return kept;
}

}  // namespace vellumo
