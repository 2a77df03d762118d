#include "practice/caption_words.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/ascii_case.h"
#include "practice/word_forms.h"

namespace vellumo {
namespace {

// Abbreviations a textbook writes and a speaker says in full.
constexpr std::array<std::pair<const char*, const char*>, 6> kSaidInFull = {{
    {"mr", "mister"},
    {"mrs", "missus"},
    {"ms", "miz"},
    {"dr", "doctor"},
    {"st", "saint"},
    {"ok", "okay"},
}};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Each word of `number` said in words ("twenty one" for 21), appended to `out`.
void Say(unsigned long number, std::vector<std::string>& out) {
  const std::string words = NumberInWords(number);
  std::size_t from = 0;
  while (from < words.size()) {
    const std::size_t blank = std::min(words.find(' ', from), words.size());
    out.emplace_back(words.substr(from, blank - from));
    from = blank + 1;
  }
}

// A dialogue's line starts with who says it ("Tom: Hello", "Mr Green：Good morning"): one or two
// capitalised words before a colon at the start, which the recording does not say.
void DropSpeakerLabel(std::string_view caption, std::vector<CaptionWord>& words) {
  for (std::size_t label = 1; label <= 2 && label < words.size(); ++label) {
    if (caption.find_first_not_of(" \t") != words.front().at) return;
    const CaptionWord& last = words[label - 1];
    if (caption[last.at] < 'A' || caption[last.at] > 'Z') return;
    std::string_view after = caption.substr(last.at + last.size);
    after.remove_prefix(std::min(after.find_first_not_of(" \t"), after.size()));
    if (after.starts_with(":") || after.starts_with("\xEF\xBC\x9A")) {  // ":" or "："
      words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(label));
      return;
    }
    // The label's words stand side by side.
    const std::string_view between =
        caption.substr(last.at + last.size, words[label].at - (last.at + last.size));
    if (between.find_first_not_of(" \t") != std::string_view::npos) return;
  }
}

}  // namespace

std::vector<std::string> NumberWords(std::string_view digits) {
  std::vector<std::string> out;
  if (digits.empty()) return out;
  if (digits.size() > 4 || (digits.size() > 1 && digits[0] == '0')) {
    for (const char c : digits) Say(static_cast<unsigned long>(c - '0'), out);
    return out;
  }
  unsigned long n = 0;
  for (const char c : digits) n = n * 10 + static_cast<unsigned long>(c - '0');
  if (n < 1000 || n % 1000 == 0 || (n >= 2000 && n < 2010)) {
    Say(n, out);  // "three hundred five", "three thousand", "two thousand eight"
    return out;
  }
  // As years are read: "nineteen ninety", "eighteen oh five", "nineteen hundred".
  Say(n / 100, out);
  if (n % 100 == 0) {
    out.emplace_back("hundred");
  } else {
    if (n % 100 < 10) out.emplace_back("oh");
    Say(n % 100, out);
  }
  return out;
}

std::vector<CaptionWord> EnglishWordsOf(std::string_view caption) {
  std::vector<CaptionWord> words;
  std::size_t i = 0;
  while (i < caption.size()) {
    const char c = caption[i];
    if (IsDigit(c)) {
      std::size_t end = i;
      while (end < caption.size() && IsDigit(caption[end])) ++end;
      words.push_back({i, end - i, NumberWords(caption.substr(i, end - i))});
      i = end;
      continue;
    }
    if (!IsLetter(c)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    // A word runs over letters and an apostrophe between letters (don't, Tom's).
    while (end < caption.size() &&
           (IsLetter(caption[end]) ||
            (caption[end] == '\'' && end + 1 < caption.size() && IsLetter(caption[end + 1])))) {
      ++end;
    }
    std::string spelling(caption.substr(i, end - i));
    for (char& letter : spelling) letter = LowerAscii(letter);
    for (const auto& [written, said] : kSaidInFull) {
      if (spelling == written) spelling = said;
    }
    words.push_back({i, end - i, {std::move(spelling)}});
    i = end;
  }
  DropSpeakerLabel(caption, words);
  return words;
}

std::vector<std::string> SpokenWordsOf(const std::vector<CaptionWord>& words) {
  std::vector<std::string> spoken;
  for (const CaptionWord& word : words) {
    spoken.insert(spoken.end(), word.spoken.begin(), word.spoken.end());
  }
  return spoken;
}

}  // namespace vellumo
