/*
 * Finds the line or word playing at a moment, where a line ends, and which line stands in for a
 * hidden one. IndexSubtitleTimes prepares the by-second index and the sentences from the start
 * times; the other look-ups read the times, ends and words directly. Lines count from 1, and 0
 * means no line.
 */
#include "lesson/lesson_timeline.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace vellumo {

void LessonTimeline::IndexSubtitleTimes() {
  const OneBasedList<std::int32_t>& times = SubtitleTimes;
  std::vector<std::int32_t>& index = SubtitleLinesBySecond;
  index.clear();
  bool ascending = true;
  for (std::int32_t i = 2; i <= times.size() && ascending; ++i)
    ascending = times[i] >= times[i - 1];
  if (!ascending) {
    index.resize(static_cast<std::size_t>(times.size()));
    std::iota(index.begin(), index.end(), 1);
    std::stable_sort(index.begin(), index.end(), [&](std::int32_t a, std::int32_t b) {
      return times[a] / 1000 < times[b] / 1000;
    });
  }
  // Must come last: it takes file order or the index depending on whether the index is empty.
  FindSentences();
}

void LessonTimeline::Clear() {
  SubtitleTimes.Clear();
  SubtitleHeaders.clear();
  SubtitleHidden.clear();
  SubtitleLinesBySecond.clear();
  SubtitleLinesBySecond.shrink_to_fit();
  SentenceLines.clear();
  SentenceLines.shrink_to_fit();
  SubtitleWords.clear();
  SubtitleEnds.clear();
}

std::optional<std::pair<std::size_t, std::size_t>> LessonTimeline::SpokenWord(
    std::int32_t line, double positionMs, std::string_view caption) const {
  const auto found = SubtitleWords.find(line);
  if (found == SubtitleWords.end()) return std::nullopt;
  const std::vector<WordStart>& words = found->second;
  // Searched from the back, so the latest word begun wins, and std::prev below steps to the word
  // after it. With words at bytes 0 (1000 ms) and 3 (1500 ms) of "Hi you", 1200 ms gives [0, 3),
  // trimmed to [0, 2).
  const auto begun = std::find_if(words.rbegin(), words.rend(),
                                  [&](const WordStart& word) { return word.ms <= positionMs; });
  if (begun == words.rend()) return std::nullopt;
  const std::size_t from = std::min(begun->at, caption.size());
  std::size_t to = begun == words.rbegin() ? caption.size() : std::prev(begun)->at;
  // A next word placed before this one gives an empty part, hence nullopt below.
  to = std::clamp(to, from, caption.size());
  while (to > from && (caption[to - 1] == ' ' || caption[to - 1] == '\t')) --to;
  if (to == from) return std::nullopt;
  return std::pair{from, to};
}

std::int32_t LessonTimeline::FirstLineFrom(std::int64_t ms) const {
  // The range is half-open, so the result is one past the last line when none starts that late.
  std::int32_t low = 1;
  std::int32_t high = SubtitleTimes.size() + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (SubtitleTimes[middle] < ms) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::optional<std::int32_t> LessonTimeline::LineEnd(std::int32_t line) const {
  const std::int32_t n = SubtitleTimes.size();
  if (line < 1 || line > n) return std::nullopt;
  const std::int32_t start = SubtitleTimes[line];
  // Ends are indexed by line number, leaving element 0 unused; an end not after the start is
  // ignored.
  if (static_cast<std::size_t>(line) < SubtitleEnds.size() && SubtitleEnds[line] > start) {
    return SubtitleEnds[line];
  }
  // Lines of the same time end nothing.
  for (std::int32_t next = line + 1; next <= n; ++next) {
    if (SubtitleTimes[next] > start) return SubtitleTimes[next];
  }
  return std::nullopt;
}

std::int32_t LessonTimeline::LineAt(double positionMs, std::int32_t hint) const {
  const std::int32_t n = SubtitleTimes.size();
  const auto plays = [&](std::int32_t line) {
    if (line < 1 || line > n || SubtitleTimes[line] > positionMs) return false;
    const std::optional<std::int32_t> end = LineEnd(line);
    return !end || positionMs < *end;
  };
  // Playback mostly stays on a line or moves to the next, so this usually spares the search. Of
  // lines sharing a time, the hinted one is kept.
  for (const std::int32_t near : {hint, hint + 1, hint - 1}) {
    if (plays(near)) return near;
  }
  // Lessons keep their lines in time order: the last line that started.
  std::int32_t low = 1;
  std::int32_t high = n;
  std::int32_t found = 0;
  while (low <= high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (SubtitleTimes[middle] <= positionMs) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // In a gap between cues this is the line that has already ended.
  return found;
}

std::int32_t LessonTimeline::ShownLine(std::int32_t line) const {
  if (!IsHidden(line)) return line;
  const std::int32_t n = SubtitleTimes.size();
  const auto nearest = [&](std::int32_t direction) {
    for (std::int32_t other = line + direction; other >= 1 && other <= n; other += direction) {
      if (!IsHidden(other)) return other;
    }
    return std::int32_t{0};
  };
  const std::int32_t first = nearest(HiddenLinesShowLater ? 1 : -1);
  if (first != 0) return first;
  const std::int32_t second = nearest(HiddenLinesShowLater ? -1 : 1);
  // With every line hidden, the line stands for itself.
  return second != 0 ? second : line;
}

}  // namespace vellumo
