/*
 * Decides whether unmarked text is UTF-8 by reading it as UTF-8 and asking whether the result
 * looks like human writing. Malformed text is refused and a longer sequence accepts at once;
 * otherwise the text is cut into words, each word with a two-byte character gets one vote, and the
 * majority decides. The votes need the whole word list, because a lone letter is judged by its
 * neighbours on the line.
 */
#include "lessontext/encoding_guess.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/utf8.h"

namespace vellumo {
namespace {

enum class Kind { kLatinLetter, kMark, kPhonetic, kSign, kGreek, kCyrillic, kOther };

// The order of the tests matters: × and ÷ lie inside the Latin letter range, so they must be
// picked out before it. ASCII and whatever lies outside the listed ranges become kOther, which no
// rule below accepts.
Kind KindOf(char32_t cp) {
  if (cp == 0xD7 || cp == 0xF7) return Kind::kSign;  // × ÷
  if (cp >= 0xA0 && cp <= 0xBF) return Kind::kSign;
  if (cp >= 0xC0 && cp <= 0x24F) return Kind::kLatinLetter;
  if (cp >= 0x250 && cp <= 0x2FF) return Kind::kPhonetic;
  if (cp >= 0x300 && cp <= 0x36F) return Kind::kMark;
  if (cp >= 0x370 && cp <= 0x3FF) return Kind::kGreek;
  if (cp >= 0x400 && cp <= 0x4FF) return Kind::kCyrillic;
  return Kind::kOther;
}

bool IsCyrillicVowel(char32_t cp) {
  constexpr std::u32string_view kVowels = U"аеиоуыэюяёіїєАЕИОУЫЭЮЯЁІЇЄ";
  return kVowels.find(cp) != std::u32string_view::npos;
}

bool IsGreekVowel(char32_t cp) {
  constexpr std::u32string_view kVowels = U"αεηιουωάέήίόύώϊϋΐΰΑΕΗΙΟΥΩΆΈΉΊΌΎΏ";
  return kVowels.find(cp) != std::u32string_view::npos;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// A run of ASCII letters and two-byte characters, as UTF-8 reads it.
struct Word {
  std::size_t begin = 0;
  std::size_t end = 0;
  int line = 0;
  bool asciiLetters = false;
  // Set once one character of the word qualifies, and never cleared while the word grows.
  bool noGb2312Reading = false;  // a second byte GB2312 never has
  std::vector<char32_t> wide;
};

// The words of a well-formed text of one- and two-byte characters; nullopt for any other text.
std::optional<std::vector<Word>> WordsOf(std::string_view text) {
  std::vector<Word> words;
  std::optional<Word> word;
  int line = 0;
  const auto close = [&] {
    if (word) words.push_back(std::move(*word));
    word.reset();
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if ((c & 0x80) == 0) {
      if (IsAsciiLetter(c)) {
        if (!word) word = Word{pos, pos, line, false, false, {}};
        word->asciiLetters = true;
        word->end = ++pos;
        continue;
      }
      close();
      line += c == '\n' ? 1 : 0;
      ++pos;
      continue;
    }
    const std::optional<Utf8Character> decoded = DecodeUtf8At(text, pos);
    if (!decoded || decoded->length != 2) return std::nullopt;
    if (!word) word = Word{pos, pos, line, false, false, {}};
    word->wide.push_back(decoded->codePoint);
    // A second byte in UTF-8 is 80..BF, so this catches 80..A0: à (C3 A0) sets the flag, é (C3 A9)
    // does not.
    word->noGb2312Reading =
        word->noGb2312Reading || static_cast<unsigned char>(text[pos + 1]) <= 0xA0;
    pos += 2;
    word->end = pos;
  }
  close();
  return words;
}

// True for a word without wide characters too; the callers pass only words that have some.
bool AllOf(const Word& word, std::initializer_list<Kind> kinds) {
  return std::all_of(word.wide.begin(), word.wide.end(), [&](char32_t cp) {
    return std::find(kinds.begin(), kinds.end(), KindOf(cp)) != kinds.end();
  });
}

// A word of its own script: two letters or more, one of them a vowel.
bool IsScriptWord(const Word& word, Kind script, bool (*isVowel)(char32_t)) {
  return !word.asciiLetters && word.wide.size() >= 2 && AllOf(word, {script}) &&
         std::any_of(word.wide.begin(), word.wide.end(), isVowel);
}

// An index past the last word gives false, so the caller may ask for the next word unchecked; for
// the previous one it must first rule out index 0.
bool IsAsciiWordOnLine(const std::vector<Word>& words, std::size_t at, int line) {
  return at < words.size() && words[at].line == line && words[at].wide.empty();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A figure beside the bytes [begin, end), blanks between allowed: "25°C", "15 ÷ 3".
bool HasFigureBeside(std::string_view text, std::size_t begin, std::size_t end) {
  // Only spaces and tabs are stepped over, so a figure on the next line does not count. In "15 ÷
  // 3" the scan passes one blank to the left and finds the 5.
  std::size_t before = begin;
  while (before > 0 && IsBlank(text[before - 1])) --before;
  std::size_t after = end;
  while (after < text.size() && IsBlank(text[after])) ++after;
  return (before > 0 && IsAsciiDigit(text[before - 1])) ||
         (after < text.size() && IsAsciiDigit(text[after]));
}

// Rules run from the strongest evidence to the weakest. A flagged word may even mix scripts; a
// word with ASCII letters may not hold Greek or Cyrillic; an unflagged word without ASCII needs
// two letters of one script and a vowel, as "да" (D0 B4 D0 B0) has. What is left must be a single
// character backed by its surroundings.
bool IsPlausible(std::string_view text, const std::vector<Word>& words, std::size_t at) {
  const Word& word = words[at];
  if (word.noGb2312Reading)
    return AllOf(word, {Kind::kLatinLetter, Kind::kMark, Kind::kPhonetic, Kind::kSign, Kind::kGreek,
                        Kind::kCyrillic});
  if (word.asciiLetters) {
    return AllOf(word, {Kind::kLatinLetter, Kind::kMark, Kind::kPhonetic, Kind::kSign});
  }
  if (IsScriptWord(word, Kind::kCyrillic, IsCyrillicVowel) ||
      IsScriptWord(word, Kind::kGreek, IsGreekVowel)) {
    return true;
  }
  if (word.wide.size() != 1) return false;
  // "è" in "Lui è alto": a one-letter word inside a sentence of Latin words.
  if (KindOf(word.wide[0]) == Kind::kLatinLetter) {
    return at > 0 && IsAsciiWordOnLine(words, at - 1, word.line) &&
           IsAsciiWordOnLine(words, at + 1, word.line);
  }
  // "25°C", "£5", "15 ÷ 3": a sign beside a figure.
  if (KindOf(word.wide[0]) == Kind::kSign) return HasFigureBeside(text, word.begin, word.end);
  return false;
}

// Lead bytes of three- and four-byte sequences start with three set bits, while two-byte leads and
// continuation bytes do not. This holds only for well-formed text, so the caller checks that
// first.
bool HasLongSequence(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if ((static_cast<unsigned char>(text[pos]) & 0xE0) == 0xE0) return true;
  }
  return false;
}

}  // namespace

bool ReadsAsUtf8(std::string_view text) {
  if (!IsWellFormedUtf8(text)) return false;
  if (HasLongSequence(text)) return true;
  const std::optional<std::vector<Word>> words = WordsOf(text);
  if (!words) return false;
  int plausible = 0;
  int implausible = 0;
  for (std::size_t at = 0; at < words->size(); ++at) {
    if ((*words)[at].wide.empty()) continue;
    (IsPlausible(text, *words, at) ? plausible : implausible) += 1;
  }
  // A tie means not UTF-8. Empty and pure ASCII texts end at 0 against 0 and give false, as does 水
  // alone, which scores 0 against 1.
  return plausible > implausible;
}

}  // namespace vellumo
