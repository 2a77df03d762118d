/*
 * Streams the dictionary line by line and keeps the entries whose word, without its variant
 * number, is among those asked for, in file order.
 */
#include "speech/pronunciation_dictionary.h"

#include <fstream>
#include <string_view>
#include <unordered_set>

namespace vellumo {

std::vector<DictionaryEntry> LookUpPronunciations(const std::string& path,
                                                  std::span<const std::string> words) {
  std::vector<DictionaryEntry> found;
  std::ifstream file(path, std::ios::binary);
  if (!file) return found;
  // Views into the caller's strings, which outlive this call; a word asked for twice is matched
  // once.
  const std::unordered_set<std::string_view> wanted(words.begin(), words.end());
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string_view name = std::string_view(line).substr(0, blank);
    // "hello(2)" gives "hello"; without a bracket, find returns npos and the whole name is kept.
    const std::string_view word = name.substr(0, name.find('('));
    if (!wanted.contains(word)) continue;
    std::string_view phones = std::string_view(line).substr(blank + 1);
    while (!phones.empty() && (phones.back() == '\r' || phones.back() == ' ')) {
      phones.remove_suffix(1);
    }
    found.push_back({std::string(name), std::string(phones)});
  }
  return found;
}

}  // namespace vellumo
