/*
 * Runs a dictation: checks what is written for each line, counts tries and hints, scores lines and
 * keeps finished rounds. Check and GiveHint share one record per line, and once it is done its
 * score, text and hints stay fixed until StartAgain. Report works its word counts out again from
 * the written text. KeptBytes writes the progress as text lines that the constructor reads back
 * through Take, so the two must agree on the field order.
 */
#include "practice/dictation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "practice/remembered.h"

namespace vellumo {
namespace {

// Take ignores kept bytes whose first line differs from this.
constexpr std::string_view kKeptHeader = "vellumo-dictation 1";

// A written try as one line of the kept file: no line breaks.
std::string OneLine(std::string_view written) {
  std::string line(written);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

// The whole word must be the number: "12x" fails, and so does one too large for the type.
template <typename Number>
bool ReadNumber(std::istringstream& in, Number& value) {
  std::string word;
  if (!(in >> word)) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// Reads "0,3" as 0 and 3. Parts that are not whole, non-negative numbers are left out one by one:
// "2,,x,5" gives 2 and 5.
std::vector<int> ReadHints(const std::string& word) {
  std::vector<int> hints;
  if (word == "-") return hints;
  std::size_t at = 0;
  while (at < word.size()) {
    // After the last comma find gives npos; the size takes its place, and the step past it ends
    // the loop.
    const std::size_t comma = std::min(word.find(',', at), word.size());
    int index = 0;
    const auto [end, error] = std::from_chars(word.data() + at, word.data() + comma, index);
    if (error == std::errc() && end == word.data() + comma && index >= 0) hints.push_back(index);
    at = comma + 1;
  }
  return hints;
}

}  // namespace

// The range test comes first because it guards the index into words. A right word that was hinted
// earns nothing.
bool IsWordCredited(const WordCheck& check, const std::vector<int>& hintedWords, int word) {
  return word >= 0 && word < check.Total() &&
         check.words[static_cast<std::size_t>(word)].verdict == CheckedWord::Verdict::kRight &&
         std::find(hintedWords.begin(), hintedWords.end(), word) == hintedWords.end();
}

int DictationScore(const WordCheck& check, int tries, const std::vector<int>& hintedWords) {
  // With no words to write there is nothing to divide by; the line scores full marks whatever the
  // tries.
  if (check.Total() == 0) return 100;
  int credited = 0;
  for (int word = 0; word < check.Total(); ++word) {
    if (IsWordCredited(check, hintedWords, word)) ++credited;
  }
  // An extra word counts as a word not right, so that writing more never scores more.
  const int outOf = check.Total() + static_cast<int>(check.extra.size());
  // With 10 words, 8 credited and 2 extra, 800 / 12 rounds to 67; each try after the first then
  // takes off kTryCost.
  const int score = static_cast<int>(std::lround(100.0 * credited / outOf)) -
                    Dictation::kTryCost * (std::max(tries, 1) - 1);
  return std::clamp(score, 0, 100);
}

Dictation::Dictation(std::vector<DictationLine> lines, std::string_view kept)
    : lines_(std::move(lines)) {
  // The lines must be in place first, since Take looks up each kept record's line.
  Take(kept);
}

// A binary search, so lines_ must be in ascending order of line number. Nothing here sorts them.
const DictationLine* Dictation::Find(std::int32_t line) const {
  const auto found = std::lower_bound(
      lines_.begin(), lines_.end(), line,
      [](const DictationLine& candidate, std::int32_t wanted) { return candidate.line < wanted; });
  return found != lines_.end() && found->line == line ? &*found : nullptr;
}

// Null also for a line that has been tried or hinted but is not done yet.
const DictatedLine* Dictation::Done(std::int32_t line) const {
  const auto found = dictated_.find(line);
  return found != dictated_.end() && found->second.done ? &found->second : nullptr;
}

std::optional<std::int32_t> Dictation::NextLine(std::int32_t after) const {
  for (const DictationLine& line : lines_) {
    if (line.line > after && Done(line.line) == nullptr) return line.line;
  }
  // Past the last one, the ones before that are still to do.
  for (const DictationLine& line : lines_) {
    if (Done(line.line) == nullptr) return line.line;
  }
  return std::nullopt;
}

Dictation::Checked Dictation::Check(std::int32_t line, std::string_view written, std::int64_t now) {
  const DictationLine* toWrite = Find(line);
  if (toWrite == nullptr) return {};
  DictatedLine& record = dictated_[line];
  Checked checked;
  checked.check = CheckWords(toWrite->text, written);
  if (record.done) {  // written again after it was done: checked, but the score stands
    checked.tries = record.tries;
    checked.done = true;
    checked.score = record.score;
    return checked;
  }
  // Each try replaces the one before, so the text kept in the end is the one the score was given
  // for, which CheckOf compares again.
  record.written = OneLine(written);
  checked.tries = ++record.tries;
  // The last try allowed ends the line even with words wrong.
  checked.done = checked.check.AllRight() || record.tries >= kTries;
  if (checked.done) {
    record.done = true;
    record.score = DictationScore(checked.check, record.tries, record.hintedWords);
    checked.score = record.score;
    // The record must be done and scored by now, as NextLine and Report both read it. Done lines
    // return earlier, so a round is added just once.
    if (!NextLine()) {
      checked.finishedRound = true;
      const DictationReport report = Report();
      rounds_.push_back({now, report.score, report.lines});
      // The oldest round goes first.
      if (rounds_.size() > kRoundsKept) rounds_.erase(rounds_.begin());
    }
  }
  return checked;
}

Hint Dictation::GiveHint(std::int32_t line, std::string_view written) {
  const DictationLine* toWrite = Find(line);
  // For an unknown line the text comes back as it was, and -1 says no word was hinted.
  if (toWrite == nullptr) return Hint{std::string(written), -1};
  Hint hint = HintFor(toWrite->text, written);
  DictatedLine& record = dictated_[line];
  // A word is noted once however often it is hinted. Hints after the line is done are given but
  // not noted, so that they cannot change the words Report credits.
  if (hint.word >= 0 && !record.done &&
      std::find(record.hintedWords.begin(), record.hintedWords.end(), hint.word) ==
          record.hintedWords.end()) {
    record.hintedWords.push_back(hint.word);
  }
  return hint;
}

std::optional<WordCheck> Dictation::CheckOf(std::int32_t line) const {
  const DictationLine* toWrite = Find(line);
  const DictatedLine* done = Done(line);
  if (toWrite == nullptr || done == nullptr) return std::nullopt;
  return CheckWords(toWrite->text, done->written);
}

DictationReport Dictation::Report() const {
  DictationReport report;
  report.lines = static_cast<int>(lines_.size());
  report.spentMs = spentMs_;
  report.rounds = rounds_;
  std::map<std::string, int> missed;
  int scores = 0;
  for (const DictationLine& line : lines_) {
    const std::optional<WordCheck> check = CheckOf(line.line);
    // Lines not done count in report.lines only; they do not lower the score.
    if (!check) continue;
    const DictatedLine& done = *Done(line.line);
    ++report.linesDone;
    scores += done.score;
    report.words += check->Total();
    for (int word = 0; word < check->Total(); ++word) {
      if (IsWordCredited(*check, done.hintedWords, word)) {
        ++report.wordsRight;
      } else {
        // Counted by plain form, so a word missed in several lines adds up. Hinted words count as
        // missed even when written right.
        ++missed[check->words[static_cast<std::size_t>(word)].plain];
      }
    }
  }
  if (report.linesDone > 0) {
    // The mean over the lines done: 90 and 75 give 82.5, which rounds to 83.
    report.score = static_cast<int>(std::lround(static_cast<double>(scores) / report.linesDone));
  }
  report.mostMissed.assign(missed.begin(), missed.end());
  // The map gives the words in order, and a stable sort keeps that order among equal counts.
  std::stable_sort(report.mostMissed.begin(), report.mostMissed.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (report.mostMissed.size() > kMostMissed) report.mostMissed.resize(kMostMissed);
  return report;
}

// Finished rounds stay, so that a new round can be compared with them.
void Dictation::StartAgain() {
  dictated_.clear();
  spentMs_ = 0;
}

std::string Dictation::KeptBytes() const {
  std::ostringstream out;
  out << kKeptHeader << '\n' << "spent " << spentMs_ << '\n';
  for (const DictationRound& round : rounds_) {
    out << "round " << round.endedAt << ' ' << round.score << ' ' << round.lines << '\n';
  }
  for (const auto& [number, record] : dictated_) {
    const DictationLine* line = Find(number);
    // GiveHint can leave a record with neither tries nor hints; there is nothing in it to keep.
    if (line == nullptr || (record.tries == 0 && record.hintedWords.empty())) continue;
    out << "line " << number << ' ' << LessonKey(line->text) << ' ' << record.tries << ' '
        << record.score << ' ' << (record.done ? 1 : 0) << ' ';
    // The dash holds the field's place; without it, Take would read the first written word as the
    // hints.
    if (record.hintedWords.empty()) out << '-';
    for (std::size_t i = 0; i < record.hintedWords.size(); ++i) {
      out << (i > 0 ? "," : "") << record.hintedWords[i];
    }
    // The written text goes last because it may contain spaces: Take reads it to the end of the
    // line.
    out << ' ' << record.written << '\n';
  }
  return out.str();
}

// Lines of an unknown kind or with unreadable fields are skipped one at a time, and the rest is
// still taken.
void Dictation::Take(std::string_view kept) {
  std::istringstream in{std::string(kept)};
  std::string line;
  if (!std::getline(in, line) || line != kKeptHeader) return;  // nothing kept, or not ours
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "spent") {
      std::int64_t ms = 0;
      if (ReadNumber(fields, ms) && ms >= 0) spentMs_ = ms;
    } else if (kind == "round") {
      DictationRound round;
      if (ReadNumber(fields, round.endedAt) && ReadNumber(fields, round.score) &&
          ReadNumber(fields, round.lines)) {
        rounds_.push_back(round);
      }
    } else if (kind == "line") {
      std::int32_t number = 0;
      std::string key;
      std::string hints;
      int done = 0;
      DictatedLine record;
      // The fields are read in the order KeptBytes writes them.
      if (!ReadNumber(fields, number) || !(fields >> key) || !ReadNumber(fields, record.tries) ||
          !ReadNumber(fields, record.score) || !ReadNumber(fields, done) || !(fields >> hints)) {
        continue;
      }
      // A line whose words changed since is to be written afresh.
      const DictationLine* toWrite = Find(number);
      if (toWrite == nullptr || LessonKey(toWrite->text) != key) continue;
      fields.get();  // the space before the written text
      std::getline(fields, record.written);
      record.done = done == 1;
      // Kept numbers may lie outside what Check produces, so tries and score are brought back into
      // range.
      record.tries = std::clamp(record.tries, 0, kTries);
      record.score = std::clamp(record.score, 0, 100);
      record.hintedWords = ReadHints(hints);
      dictated_[number] = std::move(record);
    }
  }
  // Rounds are stored oldest first, so the surplus is cut from the front.
  if (rounds_.size() > kRoundsKept) rounds_.erase(rounds_.begin(), rounds_.end() - kRoundsKept);
}

}  // namespace vellumo
