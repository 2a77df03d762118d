/*
 * Turns English text into a list of normalised words that can be compared one by one. WrittenWords
 * decodes the UTF-8 and cuts it into lower-case words with their byte ranges; ComparedWords then
 * passes each word to Forms, which yields one or more compared forms, each tagged with the index
 * of the word it came from. Forms tries its rules in order and returns at the first that fits, so
 * that order decides the result. NumberInWords supplies the words for digits, and its output goes
 * through the same splitting and spelling step as other words. No state is kept between calls.
 */
#include "practice/word_forms.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/utf8.h"

namespace vellumo {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Takes code points from 0x80 up; ASCII is sorted out earlier by WordPart. Whatever is not listed
// here counts as a letter, so accented letters stay inside a word. 0xD7 and 0xF7 are × and ÷,
// which sit among the Latin-1 letters.
bool IsPunctuation(char32_t code) {
  return (code >= 0x80 && code <= 0xBF) || code == 0xD7 || code == 0xF7 ||
         (code >= 0x2000 && code <= 0x206F) || (code >= 0x3000 && code <= 0x303F) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF65);
}

// What a character adds to a word: "" for none (it ends the word), "'" for an apostrophe.
std::string WordPart(char32_t code) {
  // Must come before the punctuation test: the curly quotes and the full-width apostrophe lie in
  // its ranges and would otherwise split "don’t" in two.
  if (code == 0x2018 || code == 0x2019 || code == 0x02BC || code == 0xFF07 || code == '`' ||
      code == '\'') {
    return "'";
  }
  // A full-width keyboard's letters and digits.
  if ((code >= 0xFF10 && code <= 0xFF19) || (code >= 0xFF21 && code <= 0xFF3A) ||
      (code >= 0xFF41 && code <= 0xFF5A)) {
    // Shifts to ASCII, so 0xFF21 (full-width A) becomes 0x41 and is then lower-cased below. Left
    // unshifted, these would fall in the 0xFF00 punctuation range and end the word.
    code -= 0xFEE0;
  }
  if (code < 0x80) {
    const char c = static_cast<char>(code);
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
    if ((c >= 'a' && c <= 'z') || IsDigit(c)) return std::string(1, c);
    return "";
  }
  if (IsPunctuation(code)) return "";
  // × (0xD7) has already returned as punctuation, so the shift meets only letters here. Capitals
  // beyond this range keep their case.
  if (code >= 0xC0 && code <= 0xDE) code += 0x20;  // À → à
  std::string letter;
  AppendUtf8(letter, code);
  return letter;
}

struct Decoded {
  char32_t code;
  std::size_t from;
  std::size_t to;
};

std::vector<Decoded> Characters(std::string_view utf8) {
  std::vector<Decoded> characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Character> c = DecodeUtf8At(utf8, at);
    // A byte that does not decode counts as one character of length 1, so the loop still moves on
    // and the byte offsets stay in step with the text.
    const std::size_t length = c ? c->length : 1;
    characters.push_back({c ? c->codePoint : 0xFFFD, at, at + length});
    at += length;
  }
  return characters;
}

// Works on WordPart's result rather than the raw character, so a full-width digit counts too.
bool IsDigitPart(const std::string& part) {
  return part.size() == 1 && IsDigit(part[0]);
}

// A word without the apostrophes that only quote it ('hello').
void TrimApostrophes(WrittenWord& word) {
  while (!word.plain.empty() && word.plain.front() == '\'') word.plain.erase(0, 1);
  while (!word.plain.empty() && word.plain.back() == '\'') word.plain.pop_back();
}

constexpr std::array<const char*, 20> kOnes = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two entries are blank because numbers below 20 come from
// kOnes.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

// Needs n below 1000. It adds to what `out` already holds, putting a space first when that is not
// empty, so a scale's words can stand before it.
void AppendBelowThousand(unsigned long n, std::string& out) {
  const auto add = [&out](std::string_view word) {
    if (!out.empty()) out += ' ';
    out += word;
  };
  if (n >= 100) {
    add(kOnes[n / 100]);
    add("hundred");
    n %= 100;
    // Without this return, 100 would come out as "one hundred zero".
    if (n == 0) return;
  }
  if (n >= 20) {
    add(kTens[n / 10]);
    if (n % 10 != 0) add(kOnes[n % 10]);
  } else {
    add(kOnes[n]);
  }
}

// The offsets leave out "zero" and the two blank tens, so an empty form never passes as a number
// word.
bool IsNumberWord(std::string_view word) {
  return std::find(kOnes.begin() + 1, kOnes.end(), word) != kOnes.end() ||
         std::find(kTens.begin() + 2, kTens.end(), word) != kTens.end();
}

bool IsNumberScale(std::string_view word) {
  return word == "hundred" || word == "thousand" || word == "million";
}

// The ordinal of a number's last word: one → first, twenty → twentieth.
std::string Ordinal(std::string words) {
  // Only the last word changes: "twenty one" splits into "twenty " and "one", giving "twenty
  // first". `words` must not be empty, as `last.back()` is read below; NumberInWords always
  // returns at least one word.
  const std::size_t space = words.rfind(' ');
  const std::size_t start = space == std::string::npos ? 0 : space + 1;
  std::string last = words.substr(start);
  static constexpr std::array<std::pair<const char*, const char*>, 6> kIrregular = {
      {{"one", "first"},
       {"two", "second"},
       {"three", "third"},
       {"five", "fifth"},
       {"nine", "ninth"},
       {"twelve", "twelfth"}}};
  const auto irregular = std::find_if(kIrregular.begin(), kIrregular.end(),
                                      [&](const auto& pair) { return last == pair.first; });
  if (irregular != kIrregular.end()) {
    last = irregular->second;
  } else if (last.back() == 'y') {
    last = last.substr(0, last.size() - 1) + "ieth";
  } else if (last.back() == 't') {  // eight
    last += 'h';
  } else {
    last += "th";
  }
  return words.substr(0, start) + last;
}

std::vector<std::string> SplitAtSpaces(const std::string& words) {
  std::vector<std::string> split;
  std::size_t at = 0;
  while (at <= words.size()) {
    // With no space left, `find` gives npos and `min` turns it into the size, so the last piece is
    // taken and `at` then passes the end. Empty pieces are skipped, and an empty string gives an
    // empty list.
    const std::size_t space = std::min(words.find(' ', at), words.size());
    if (space > at) split.push_back(words.substr(at, space - at));
    at = space + 1;
  }
  return split;
}

// A word of digits (with "," between thousands or "." before decimals), or with an ordinal's
// ending (21st), in words; nullopt for any other word.
std::optional<std::string> DigitsInWords(const std::string& word) {
  std::string digits;
  std::string decimals;
  std::size_t at = 0;
  for (; at < word.size() && (IsDigit(word[at]) || word[at] == ','); ++at) {
    if (word[at] != ',') digits += word[at];
  }
  if (digits.empty()) return std::nullopt;
  std::string_view rest = std::string_view(word).substr(at);
  if (!rest.empty() && rest.front() == '.') {
    for (std::size_t d = 1; d < rest.size() && IsDigit(rest[d]); ++d) decimals += rest[d];
    // Everything after the point must be digits: "3.5" has one decimal and a rest of two
    // characters, so it passes, while "3.5.1" has one against four and is left as written.
    if (decimals.size() + 1 != rest.size()) return std::nullopt;
    rest = {};
  }
  // Nine digits is the range NumberInWords covers, and it also keeps `stoul` from overflowing
  // where unsigned long has 32 bits.
  if (digits.size() > 9) return std::nullopt;
  std::string words = NumberInWords(std::stoul(digits));
  if (rest == "st" || rest == "nd" || rest == "rd" || rest == "th") return Ordinal(words);
  if (!rest.empty()) return std::nullopt;
  if (!decimals.empty()) {
    words += " point";
    // Decimals are read digit by digit: 3.14 becomes "three point one four".
    for (const char d : decimals)
      words += std::string(" ") + kOnes[static_cast<std::size_t>(d - '0')];
  }
  return words;
}

bool EndsWith(std::string_view word, std::string_view end) {
  return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

// British spellings whose American form differs by more than a regular ending.
constexpr std::array<std::pair<const char*, const char*>, 22> kSpellings = {{
    {"grey", "gray"},           {"mum", "mom"},
    {"programme", "program"},   {"programmes", "programs"},
    {"tyre", "tire"},           {"tyres", "tires"},
    {"plough", "plow"},         {"jewellery", "jewelry"},
    {"aeroplane", "airplane"},  {"aeroplanes", "airplanes"},
    {"pyjamas", "pajamas"},     {"maths", "math"},
    {"practise", "practice"},   {"practised", "practiced"},
    {"licence", "license"},     {"defence", "defense"},
    {"offence", "offense"},     {"pretence", "pretense"},
    {"mould", "mold"},          {"moustache", "mustache"},
    {"sceptical", "skeptical"}, {"okay", "ok"},
}};

// Replaces `from` (which ends `word` before `suffix`) with `to`, where the stem before it is at
// least `stem` letters long.
bool ReplaceBefore(std::string& word, std::string_view from, std::string_view to,
                   std::string_view suffix, std::size_t stem) {
  if (!EndsWith(word, std::string(from) + std::string(suffix))) return false;
  const std::size_t at = word.size() - suffix.size() - from.size();
  if (at < stem) return false;
  word.replace(at, from.size(), to);
  return true;
}

bool ReplaceBeforeAny(std::string& word, std::string_view from, std::string_view to,
                      std::initializer_list<std::string_view> suffixes, std::size_t stem) {
  return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view suffix) {
    return ReplaceBefore(word, from, to, suffix, stem);
  });
}

// The American spelling of a word where British spelling differs regularly: colour, realise,
// analyse, centre, travelled, catalogue.
std::string AmericanSpelling(std::string word) {
  // The table goes first because a regular rule would otherwise catch some of its words:
  // "practise" would become "practize" instead of "practice".
  for (const auto& [british, american] : kSpellings) {
    if (word == british) return american;
  }
  // The first rule that fits ends the search. The stem lengths protect short words: "colour" has
  // three letters before "our" and changes, "four" has one and stays; "realise" has four before
  // "ise" and changes, "noise" has two and stays. The result is only for comparing and need not be
  // a real word: "flour" becomes "flor".
  if (ReplaceBeforeAny(word, "our", "or", {"", "s", "ed", "ing", "ite", "ites", "ful", "able"},
                       2) ||
      ReplaceBeforeAny(word, "isation", "ization", {"", "s"}, 2) ||
      ReplaceBeforeAny(word, "ise", "ize", {"", "s", "d"}, 3) ||
      ReplaceBeforeAny(word, "ising", "izing", {""}, 3) ||
      ReplaceBeforeAny(word, "yse", "yze", {"", "s", "d"}, 2) ||
      ReplaceBeforeAny(word, "ysing", "yzing", {""}, 2) ||
      ReplaceBeforeAny(word, "ogue", "og", {"", "s"}, 3)) {
    return word;
  }
  if (word.size() >= 5 && (EndsWith(word, "tre") || EndsWith(word, "tres") ||
                           EndsWith(word, "bre") || EndsWith(word, "bres"))) {
    // `rfind` picks the "re" of the ending, not an earlier one: "centres" becomes "centers".
    const std::size_t re = word.rfind("re");
    word.replace(re, 2, "er");
    return word;
  }
  // travelled, cancelling, labeller: a doubled l after the e or a of a stem of four letters.
  for (const std::string_view ending : {"lled", "lling", "ller", "llers"}) {
    if (!EndsWith(word, ending)) continue;
    const std::size_t at = word.size() - ending.size();
    // "travelled" has its ending at 5, after an e, and becomes "traveled"; "called" has it at 2
    // and "controlled" has an o before it, so both stay.
    if (at >= 4 && (word[at - 1] == 'e' || word[at - 1] == 'a')) word.erase(at, 1);
    break;
  }
  return word;
}

// The words a contraction stands for, where `word` is one.
constexpr std::array<const char*, 18> kIsOrHas = {
    "it",   "he",   "she", "that", "what",     "where",     "who",     "how",       "there",
    "here", "when", "why", "this", "everyone", "everybody", "someone", "something", "nothing"};

std::vector<ComparedForm> Forms(const std::string& word) {
  static constexpr std::array<std::pair<const char*, const char*>, 6> kWhole = {{
      {"can't", "can not"},
      {"cannot", "can not"},
      {"won't", "will not"},
      {"shan't", "shall not"},
      {"let's", "let us"},
      {"ain't", "am not"},
  }};
  const auto spelled = [](const std::string& words) {
    std::vector<ComparedForm> forms;
    for (const std::string& part : SplitAtSpaces(words))
      forms.push_back({AmericanSpelling(part), ""});
    return forms;
  };
  // Whole words come before the endings, since the "n't" rule would turn "can't" into "ca not" and
  // "won't" into "wo not".
  for (const auto& [contraction, words] : kWhole) {
    if (word == contraction) return spelled(words);
  }
  if (const std::optional<std::string> number = DigitsInWords(word)) return spelled(*number);
  const auto withEnding = [&](std::string_view ending, ComparedForm last) {
    std::vector<ComparedForm> forms = spelled(word.substr(0, word.size() - ending.size()));
    forms.push_back(std::move(last));
    return forms;
  };
  // The length tests here and below make sure that something is left before the ending, so a bare
  // "'ll" does not become a lone "will".
  if (word.size() > 3 && EndsWith(word, "n't")) return withEnding("n't", {"not", ""});
  if (word.size() > 2 && EndsWith(word, "'m")) return withEnding("'m", {"am", ""});
  if (word.size() > 3 && EndsWith(word, "'re")) return withEnding("'re", {"are", ""});
  if (word.size() > 3 && EndsWith(word, "'ve")) return withEnding("'ve", {"have", ""});
  if (word.size() > 3 && EndsWith(word, "'ll")) return withEnding("'ll", {"will", ""});
  if (word.size() > 2 && EndsWith(word, "'d")) return withEnding("'d", {"would", "had"});
  if (word.size() > 2 && EndsWith(word, "'s")) {
    const std::string stem = word.substr(0, word.size() - 2);
    // Only these stems read "'s" as is or has; after other words it may be a possessive, so
    // "Tom's" goes on to become "toms".
    if (std::find(kIsOrHas.begin(), kIsOrHas.end(), stem) != kIsOrHas.end()) {
      return withEnding("'s", {"is", "has"});
    }
  }
  // Any other apostrophe (Tom's, o'clock) is only how the word is written.
  std::string letters = word;
  std::erase(letters, '\'');
  return spelled(letters);
}

}  // namespace

std::string NumberInWords(unsigned long number) {
  if (number == 0) return "zero";
  std::string words;
  static constexpr std::array<std::pair<unsigned long, const char*>, 2> kScales = {
      {{1'000'000, "million"}, {1'000, "thousand"}}};
  for (const auto& [scale, name] : kScales) {
    if (number < scale) continue;
    // 21,005 gives "twenty one", then " thousand", and leaves 5 for the last step.
    AppendBelowThousand(number / scale % 1000, words);
    words += ' ';
    words += name;
    number %= scale;
  }
  // The test keeps an exact 1,000 from ending in "zero".
  if (number > 0) AppendBelowThousand(number, words);
  return words;
}

std::vector<WrittenWord> WrittenWords(std::string_view utf8) {
  const std::vector<Decoded> characters = Characters(utf8);
  std::vector<WrittenWord> words;
  WrittenWord word;
  bool inWord = false;
  const auto end = [&] {
    if (!inWord) return;
    inWord = false;
    TrimApostrophes(word);
    // A run of nothing but apostrophes is empty once trimmed and gives no word.
    if (!word.plain.empty()) words.push_back(word);
  };
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const Decoded& c = characters[i];
    std::string part = WordPart(c.code);
    // "1,000" and "3.5" are one number.
    if (part.empty() && (c.code == ',' || c.code == '.') && inWord && !word.plain.empty() &&
        IsDigit(word.plain.back()) && i + 1 < characters.size() &&
        IsDigitPart(WordPart(characters[i + 1].code))) {
      part = std::string(1, static_cast<char>(c.code));
    }
    if (part.empty()) {
      end();
      continue;
    }
    if (!inWord) {
      word = WrittenWord{c.from, c.to, ""};
      inWord = true;
    }
    word.plain += part;
    word.to = c.to;
  }
  // Text that ends in a letter has no separator after it, so the last word is closed here.
  end();
  return words;
}

std::vector<ComparedWord> ComparedWords(const std::vector<WrittenWord>& words) {
  std::vector<ComparedWord> compared;
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (ComparedForm& form : Forms(words[i].plain)) {
      compared.push_back({std::move(form), static_cast<int>(i)});
    }
  }
  // "a hundred and five": the "and" digits do not write.
  std::vector<ComparedWord> kept;
  for (std::size_t i = 0; i < compared.size(); ++i) {
    // The word before is read from `kept`, because its entry in `compared` has already been moved
    // from; the one after is still intact. "a hundred and five" becomes "a hundred five", but "a
    // hundred and more" keeps its "and". A dropped "and" leaves its written index with no compared
    // word.
    const bool andInNumber = compared[i].form.form == "and" && !kept.empty() &&
                             IsNumberScale(kept.back().form.form) && i + 1 < compared.size() &&
                             IsNumberWord(compared[i + 1].form.form);
    if (!andInNumber) kept.push_back(std::move(compared[i]));
  }
  return kept;
}

}  // namespace vellumo
