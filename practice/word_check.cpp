#include "practice/word_check.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "practice/word_forms.h"

namespace vellumo {
namespace {

// What the alignment did with each compared word.
enum class Step { kSame, kReplaced, kLeftOut, kAdded };

// The cheapest way from the expected words to the written ones (a word left out, added or
// replaced costs one), from the start: the steps in order, each with the indexes it takes.
struct Aligned {
  Step step;
  std::size_t expected;  // for all but kAdded
  std::size_t written;   // for all but kLeftOut
};

// Whether the hyphenated pair ending at `words[k]` ("e" "mail") is `one` written as one word.
bool IsJoinedPair(const std::vector<ComparedWord>& words, std::size_t k, const ComparedWord& one) {
  return k >= 1 && words[k].afterHyphen &&
         words[k - 1].form.form + words[k].form.form == one.form.form;
}

std::vector<Aligned> Align(const std::vector<ComparedWord>& expected,
                           const std::vector<ComparedWord>& written) {
  const std::size_t n = expected.size();
  const std::size_t m = written.size();
  std::vector<int> cost((n + 1) * (m + 1));
  const auto at = [&](std::size_t i, std::size_t j) -> int& { return cost[i * (m + 1) + j]; };
  // A hyphenated pair on one side and the one word on the other are the same, at no cost.
  const auto expectedJoined = [&](std::size_t i, std::size_t j) {
    return i >= 2 && j >= 1 && IsJoinedPair(expected, i - 1, written[j - 1]);
  };
  const auto writtenJoined = [&](std::size_t i, std::size_t j) {
    return i >= 1 && j >= 2 && IsJoinedPair(written, j - 1, expected[i - 1]);
  };
  for (std::size_t i = 0; i <= n; ++i) at(i, 0) = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) at(0, j) = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = SameWord(expected[i - 1].form, written[j - 1].form);
      at(i, j) = std::min({at(i - 1, j - 1) + (same ? 0 : 1), at(i - 1, j) + 1, at(i, j - 1) + 1});
      if (expectedJoined(i, j)) at(i, j) = std::min(at(i, j), at(i - 2, j - 1));
      if (writtenJoined(i, j)) at(i, j) = std::min(at(i, j), at(i - 1, j - 2));
    }
  }
  std::vector<Aligned> steps;
  std::size_t i = n;
  std::size_t j = m;
  // Traced back from the end, a word left out or added is taken before an equally cheap pairing:
  // the words paired are then the earliest ones, as a learner writes from a line's start.
  while (i > 0 || j > 0) {
    if (expectedJoined(i, j) && at(i, j) == at(i - 2, j - 1)) {
      steps.push_back({Step::kSame, i - 1, j - 1});
      steps.push_back({Step::kSame, i - 2, j - 1});
      i -= 2;
      --j;
    } else if (writtenJoined(i, j) && at(i, j) == at(i - 1, j - 2)) {
      steps.push_back({Step::kSame, i - 1, j - 1});
      steps.push_back({Step::kSame, i - 1, j - 2});
      --i;
      j -= 2;
    } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
      steps.push_back({Step::kLeftOut, i - 1, 0});
      --i;
    } else if (j > 0 && at(i, j) == at(i, j - 1) + 1) {
      steps.push_back({Step::kAdded, 0, j - 1});
      --j;
    } else {
      const bool same = SameWord(expected[i - 1].form, written[j - 1].form);
      steps.push_back({same ? Step::kSame : Step::kReplaced, i - 1, j - 1});
      --i;
      --j;
    }
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

// `forms` with each first form of a word that follows a hyphen in `text` ("e-mail") marked.
std::vector<ComparedWord> MarkedAfterHyphens(std::vector<ComparedWord> forms,
                                             const std::vector<WrittenWord>& words,
                                             std::string_view text) {
  for (std::size_t k = 1; k < forms.size(); ++k) {
    const auto word = static_cast<std::size_t>(forms[k].written);
    if (forms[k - 1].written == forms[k].written || word == 0) continue;
    const WrittenWord& before = words[word - 1];
    forms[k].afterHyphen = text.substr(before.to, words[word].from - before.to) == "-";
  }
  return forms;
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The bytes of a speaker's name that starts a line of a dialogue ("Tom: ", "Mr. Green: ",
// "A："), which the recording does not say: one or two words, each capitalised, then a colon.
std::size_t SpeakerLabelEnd(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos || !IsUpper(line[at])) return 0;
  int words = 0;
  while (at < line.size()) {
    if (!IsUpper(line[at])) return 0;
    ++words;
    while (at < line.size() && (std::isalpha(static_cast<unsigned char>(line[at])) != 0 ||
                                line[at] == '.' || line[at] == '\'')) {
      ++at;
    }
    if (line.substr(at, 1) == ":") return at + 1;
    if (line.substr(at, 3) == "\xEF\xBC\x9A") return at + 3;  // ：
    if (words == 2 || line.substr(at, 1) != " ") return 0;
    ++at;
  }
  return 0;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

}  // namespace

bool HasLatinWord(std::string_view text) {
  const std::vector<WrittenWord> words = WrittenWords(text);
  return std::any_of(words.begin(), words.end(), [](const WrittenWord& word) {
    return std::any_of(word.plain.begin(), word.plain.end(),
                       [](char c) { return c >= 'a' && c <= 'z'; });
  });
}

WordCheck CheckWords(std::string_view expected, std::string_view written) {
  const std::size_t label = SpeakerLabelEnd(expected);
  std::vector<WrittenWord> expectedWords = WrittenWords(expected.substr(label));
  std::vector<WrittenWord> writtenWords = WrittenWords(written);
  // The comparison's cost grows with both lengths: a line is checked as far as a line goes.
  if (expectedWords.size() > kMostWordsChecked) expectedWords.resize(kMostWordsChecked);
  if (writtenWords.size() > kMostWordsChecked) writtenWords.resize(kMostWordsChecked);
  for (WrittenWord& word : expectedWords) {
    word.from += label;
    word.to += label;
  }
  const std::vector<ComparedWord> expectedForms =
      MarkedAfterHyphens(ComparedWords(expectedWords), expectedWords, expected);
  const std::vector<ComparedWord> writtenForms =
      MarkedAfterHyphens(ComparedWords(writtenWords), writtenWords, written);

  // Per expected word: how many of its compared words came out the same, replaced, left out, and
  // which written words replaced them; per written word, whether any of it was taken.
  struct Tally {
    int same = 0;
    int replaced = 0;
    int leftOut = 0;
    std::set<int> writtenIn;
  };
  std::vector<Tally> tallies(expectedWords.size());
  std::vector<bool> taken(writtenWords.size(), false);
  std::vector<std::pair<int, std::string>> added;  // written word, compared form added
  for (const Aligned& step : Align(expectedForms, writtenForms)) {
    switch (step.step) {
      case Step::kSame:
      case Step::kReplaced: {
        Tally& tally = tallies[static_cast<std::size_t>(expectedForms[step.expected].written)];
        const int writtenWord = writtenForms[step.written].written;
        (step.step == Step::kSame ? tally.same : tally.replaced) += 1;
        if (step.step == Step::kReplaced) tally.writtenIn.insert(writtenWord);
        taken[static_cast<std::size_t>(writtenWord)] = true;
        break;
      }
      case Step::kLeftOut:
        ++tallies[static_cast<std::size_t>(expectedForms[step.expected].written)].leftOut;
        break;
      case Step::kAdded:
        added.emplace_back(writtenForms[step.written].written,
                           writtenForms[step.written].form.form);
        break;
    }
  }

  WordCheck check;
  for (std::size_t w = 0; w < expectedWords.size(); ++w) {
    const Tally& tally = tallies[w];
    CheckedWord word;
    word.from = expectedWords[w].from;
    word.to = expectedWords[w].to;
    word.plain = expectedWords[w].plain;
    // A word the comparison leaves out (the "and" of a number) is right as long as its
    // neighbours are.
    if (tally.replaced == 0 && tally.leftOut == 0) {
      word.verdict = CheckedWord::Verdict::kRight;
      ++check.right;
    } else if (tally.same == 0 && tally.replaced == 0) {
      word.verdict = CheckedWord::Verdict::kMissing;
    } else {
      word.verdict = CheckedWord::Verdict::kWrong;
      std::vector<std::string> parts;
      for (const int writtenWord : tally.writtenIn) {
        const WrittenWord& source = writtenWords[static_cast<std::size_t>(writtenWord)];
        parts.emplace_back(written.substr(source.from, source.to - source.from));
      }
      word.written = Joined(parts);
    }
    check.words.push_back(std::move(word));
  }
  // A written word none of which was taken is extra as written; a part of one (the "not" of
  // "don't" where the line has "do") is extra as that part.
  int lastWhole = -1;
  for (const auto& [writtenWord, form] : added) {
    if (taken[static_cast<std::size_t>(writtenWord)]) {
      check.extra.push_back(form);
    } else if (writtenWord != lastWhole) {
      const WrittenWord& source = writtenWords[static_cast<std::size_t>(writtenWord)];
      check.extra.emplace_back(written.substr(source.from, source.to - source.from));
      lastWhole = writtenWord;
    }
  }
  return check;
}

Hint HintFor(std::string_view expected, std::string_view written) {
  const WordCheck check = CheckWords(expected, written);
  const auto notRight = std::find_if(check.words.begin(), check.words.end(), [](const auto& word) {
    return word.verdict != CheckedWord::Verdict::kRight;
  });
  if (notRight == check.words.end()) return Hint{std::string(written), -1};
  // The line as it writes itself up to that word: the words before it, right already, come with
  // it as the line has them. A part of a line can read as another place in it (its last word is
  // two words of the line further on, joined across a hyphen): the hint then goes on until the
  // word reads as meant, at most to the line's end, which reads as itself.
  const int word = static_cast<int>(notRight - check.words.begin());
  const std::size_t from = check.words.front().from;
  for (auto end = notRight;; ++end) {
    std::string hint = std::string(expected.substr(from, end->to - from)) + " ";
    if (end + 1 == check.words.end() ||
        CheckWords(expected, hint).words[static_cast<std::size_t>(word)].verdict ==
            CheckedWord::Verdict::kRight) {
      return Hint{std::move(hint), word};
    }
  }
}

}  // namespace vellumo
