// When each subtitle line of the open lesson is spoken, and which lines show: the one look-up of
// the line at a time, of where a line ends and of the lines of a second, which the play clock, the
// board's scrolling and the learner's practice all use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lessontext/word_tags.h"
#include "platform/one_based_list.h"

namespace vellumo {

struct LessonTimeline {
  // The start of each subtitle line in milliseconds, in file order.
  OneBasedList<std::int32_t> SubtitleTimes;
  // Lines that came from the lesson text's header (its title and the like), by line number.
  std::vector<bool> SubtitleHeaders;
  // Lines the learner's choice of languages hides, by line number; empty when every line shows.
  // A hidden line that becomes current shows the nearest shown line instead: the one before it, or
  // the one after when `HiddenLinesShowLater`.
  std::vector<bool> SubtitleHidden;
  bool HiddenLinesShowLater = false;
  // The lines by the second they start in (file order within a second), for finding the lines
  // of a second quickly; empty when the start times never go down in file order, as in every
  // lesson made by hand, and the lines themselves are in that order.
  std::vector<std::int32_t> SubtitleLinesBySecond;
  // Where each line ends when the lesson text says so (cues), by line number; empty when it does
  // not, and a line ends where a later one starts.
  std::vector<std::int32_t> SubtitleEnds;
  // When each word of a line is spoken, where the lesson text says (word-timed lines), by line
  // number; `at` is a byte offset into the line's caption.
  std::unordered_map<std::int32_t, std::vector<WordStart>> SubtitleWords;
  // The learner's sentences: the lines that start at one time (a line and its translation, the
  // lines of one cue), headers aside. Each sentence by its first line in file order, the
  // sentences in time order; sentence n is SentenceLines[n - 1].
  std::vector<std::int32_t> SentenceLines;

  std::int32_t LineCount() const { return SubtitleTimes.size(); }
  bool IsHidden(std::int32_t line) const {
    return line >= 0 && static_cast<std::size_t>(line) < SubtitleHidden.size() &&
           SubtitleHidden[line];
  }
  bool IsHeader(std::int32_t line) const {
    return line >= 0 && static_cast<std::size_t>(line) < SubtitleHeaders.size() &&
           SubtitleHeaders[line];
  }

  // Indexes the lines by the second they start in, unless their times ascend, and finds the
  // sentences; after the times changed.
  void IndexSubtitleTimes();

  std::int32_t SentenceCount() const { return static_cast<std::int32_t>(SentenceLines.size()); }
  // The first line of sentence `sentence`; 0 for none.
  std::int32_t SentenceLine(std::int32_t sentence) const {
    return sentence >= 1 && sentence <= SentenceCount() ? SentenceLines[sentence - 1] : 0;
  }
  // The sentence being spoken at `positionMs`: the latest to start at or before it; 0 before the
  // first.
  std::int32_t SentenceAt(double positionMs) const;
  // The sentence line `line` belongs to; 0 for a header or a line the lesson does not have.
  std::int32_t SentenceOf(std::int32_t line) const;
  // The last line of sentence `sentence` that follows its first in file order (its translation),
  // or its first; 0 for none.
  std::int32_t SentenceLastLine(std::int32_t sentence) const;
  // Where sentence `sentence` ends: where its first line ends (see LineEnd).
  std::optional<std::int32_t> SentenceEnd(std::int32_t sentence) const {
    return LineEnd(SentenceLine(sentence));
  }
  // Forgets every line.
  void Clear();
  // The bytes [first, second) of line `line`'s `caption` being spoken at `positionMs`: from the
  // latest word begun to the next, without the blanks after it; nullopt for a line without word
  // times, before its first word and after a closing tag that starts no word.
  std::optional<std::pair<std::size_t, std::size_t>> SpokenWord(std::int32_t line,
                                                                double positionMs,
                                                                std::string_view caption) const;

  // The lines that start in second `seconds`, in file order, each given to `visit` until it
  // returns false.
  template <class Visit>
  void ForEachLineOfSecond(std::int32_t seconds, Visit visit) const;

  // The line that plays at `positionMs`: the latest in file order to have started, looked for
  // near `hint` first. 0 before the first line.
  std::int32_t LineAt(double positionMs, std::int32_t hint) const;
  // Where line `line` ends: its own end where the text gives one after its start, else the start
  // of the next line that starts later, or nullopt for a line that plays to the end of the
  // recording (or one the lesson does not have).
  std::optional<std::int32_t> LineEnd(std::int32_t line) const;
  // The line shown for line `line`: itself, or for a line the learner hid, the nearest shown one.
  std::int32_t ShownLine(std::int32_t line) const;

 private:
  // The first line whose start is at or after `ms`, when the times ascend.
  std::int32_t FirstLineFrom(std::int64_t ms) const;
  void FindSentences();
};

template <class Visit>
void LessonTimeline::ForEachLineOfSecond(std::int32_t seconds, Visit visit) const {
  const OneBasedList<std::int32_t>& times = SubtitleTimes;
  if (!SubtitleLinesBySecond.empty()) {
    auto it = std::lower_bound(
        SubtitleLinesBySecond.begin(), SubtitleLinesBySecond.end(), seconds,
        [&](std::int32_t line, std::int32_t second) { return times[line] / 1000 < second; });
    for (; it != SubtitleLinesBySecond.end() && times[*it] / 1000 == seconds; ++it) {
      if (!visit(*it)) return;
    }
    return;
  }
  // The times ascend: the lines of the second follow the last line that starts before it.
  for (std::int32_t line = FirstLineFrom(std::int64_t{seconds} * 1000);
       line <= times.size() && times[line] / 1000 == seconds; ++line) {
    if (!visit(line)) return;
  }
}

}  // namespace vellumo
