// Dictation (听写): the learner writes down each English line of a lesson as it plays, and each
// try is checked word by word. A line is done when it is right or after its last try; it scores
// full when right at the first try, and hints and further tries take away. What was done is kept
// per lesson, so the learner goes on where they stopped, with a history of the lesson's rounds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "practice/word_check.h"

namespace vellumo {

// A line to write down: its number on the board and its caption.
struct DictationLine {
  std::int32_t line = 0;
  std::string text;
};

// What the learner did on one line.
struct DictatedLine {
  std::string written;  // the last try
  int tries = 0;
  std::vector<int> hintedWords;  // indexes of the words given as hints
  int score = 0;
  bool done = false;
  friend bool operator==(const DictatedLine&, const DictatedLine&) = default;
};

// One round of the whole lesson: when it ended (seconds since 1970, 0 if unknown) and its score.
struct DictationRound {
  std::int64_t endedAt = 0;
  int score = 0;
  int lines = 0;
  friend bool operator==(const DictationRound&, const DictationRound&) = default;
};

struct DictationReport {
  int linesDone = 0;
  int lines = 0;
  int wordsRight = 0;
  int words = 0;
  int score = 0;                                        // the done lines' average
  std::vector<std::pair<std::string, int>> mostMissed;  // word, times; the most first
  std::int64_t spentMs = 0;
  std::vector<DictationRound> rounds;  // the lesson's finished rounds, the latest last
};

class Dictation {
 public:
  static constexpr int kTries = 3;
  static constexpr int kTryCost = 20;  // points a further try takes away
  static constexpr std::size_t kMostMissed = 5;
  static constexpr std::size_t kRoundsKept = 50;

  // The lesson's lines to write down, and what was kept of it (KeptBytes; empty for nothing).
  // Kept lines whose text changed since are started afresh.
  Dictation(std::vector<DictationLine> lines, std::string_view kept);

  const std::vector<DictationLine>& Lines() const { return lines_; }
  const DictatedLine* Done(std::int32_t line) const;
  // The first line not done after `line` (0: from the start), or nullopt when all are done.
  std::optional<std::int32_t> NextLine(std::int32_t after = 0) const;
  bool IsLineToWrite(std::int32_t line) const { return Find(line) != nullptr; }

  struct Checked {
    WordCheck check;
    int tries = 0;
    bool done = false;
    int score = 0;               // once done
    bool finishedRound = false;  // this line was the last one of the lesson
  };
  // A try at `line`; `now` (seconds since 1970, 0 if unknown) stamps a round it ends.
  Checked Check(std::int32_t line, std::string_view written, std::int64_t now = 0);
  // The written text with the next word given; counted against the line.
  Hint GiveHint(std::int32_t line, std::string_view written);
  // The check of a done line's last try, for its marks.
  std::optional<WordCheck> CheckOf(std::int32_t line) const;

  void Spend(std::int64_t ms) { spentMs_ += ms; }
  DictationReport Report() const;
  // Starts a new round: the lines are to be written again; the history stays.
  void StartAgain();

  // What is kept of the lesson, to be given back to the constructor.
  std::string KeptBytes() const;

 private:
  const DictationLine* Find(std::int32_t line) const;
  void Take(std::string_view kept);

  std::vector<DictationLine> lines_;
  std::map<std::int32_t, DictatedLine> dictated_;
  std::vector<DictationRound> rounds_;
  std::int64_t spentMs_ = 0;
};

// Whether word `word` of a checked line counts as the learner's: written right and not given as a
// hint. The score and the report count by this one rule.
bool IsWordCredited(const WordCheck& check, const std::vector<int>& hintedWords, int word);
// A line's score: full for every word right at the first try; a word given as a hint counts as
// not right, and each try after the first takes kTryCost away.
int DictationScore(const WordCheck& check, int tries, const std::vector<int>& hintedWords);

}  // namespace vellumo
