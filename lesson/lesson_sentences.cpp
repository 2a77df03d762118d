// The learner's sentences over the lines of a lesson: what the line keys, the practice and the
// status count in, whatever line the board shows.
#include <algorithm>

#include "lesson/lesson_timeline.h"

namespace vellumo {

void LessonTimeline::FindSentences() {
  const OneBasedList<std::int32_t>& times = SubtitleTimes;
  SentenceLines.clear();
  const auto add = [&](std::int32_t line) {
    if (IsHeader(line)) return;
    if (!SentenceLines.empty() && times[SentenceLines.back()] == times[line]) return;
    SentenceLines.push_back(line);
  };
  if (SubtitleLinesBySecond.empty()) {
    for (std::int32_t line = 1; line <= times.size(); ++line) add(line);
  } else {
    // Lines of one time keep their file order: the first of them stands for the sentence.
    std::vector<std::int32_t> order = SubtitleLinesBySecond;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return times[a] < times[b]; });
    for (const std::int32_t line : order) add(line);
  }
  SentenceLines.shrink_to_fit();
}

std::int32_t LessonTimeline::SentenceAt(double positionMs) const {
  const auto after =
      std::upper_bound(SentenceLines.begin(), SentenceLines.end(), positionMs,
                       [&](double ms, std::int32_t line) { return ms < SubtitleTimes[line]; });
  return static_cast<std::int32_t>(after - SentenceLines.begin());
}

std::int32_t LessonTimeline::SentenceOf(std::int32_t line) const {
  if (line < 1 || line > LineCount() || IsHeader(line)) return 0;
  const std::int32_t ms = SubtitleTimes[line];
  const auto at = std::lower_bound(
      SentenceLines.begin(), SentenceLines.end(), ms,
      [&](std::int32_t first, std::int32_t start) { return SubtitleTimes[first] < start; });
  if (at == SentenceLines.end() || SubtitleTimes[*at] != ms) return 0;
  return static_cast<std::int32_t>(at - SentenceLines.begin()) + 1;
}

std::int32_t LessonTimeline::SentenceLastLine(std::int32_t sentence) const {
  const std::int32_t first = SentenceLine(sentence);
  if (first == 0) return 0;
  std::int32_t last = first;
  while (last < LineCount() && SubtitleTimes[last + 1] == SubtitleTimes[first] &&
         !IsHeader(last + 1)) {
    ++last;
  }
  return last;
}

}  // namespace vellumo
