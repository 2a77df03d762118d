#include "practice/text_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vellumo {
namespace {

// The most sentences one line takes, and the most lines one sentence holds.
constexpr int kMostMerged = 4;
constexpr int kMostShared = 4;
// A line of a few characters still takes a moment to say.
constexpr double kLengthFloor = 4.0;
// What a merge or a share costs beyond the durations' disagreement, so that a one-to-one match
// wins where the durations do not speak clearly; a merge over a long pause costs more.
constexpr double kMergeCost = 0.3;
constexpr double kMergeCostPerPauseSecond = 1.0;
constexpr double kShareCost = 0.6;
// A sentence no line takes: the recording's own words (a title read out, "Listen and repeat").
constexpr double kSkipCost = 0.5;

struct Step {
  double cost = std::numeric_limits<double>::infinity();
  int lines = 0;      // lines placed by the step that reached here
  int sentences = 0;  // sentences they took
};

}  // namespace

std::vector<std::int32_t> PlaceTextLines(std::span<const SpokenSentence> sentences,
                                         std::span<const std::size_t> lineLengths) {
  const auto n = static_cast<int>(lineLengths.size());
  const auto m = static_cast<int>(sentences.size());
  std::vector<std::int32_t> starts(static_cast<std::size_t>(n), 0);
  if (n == 0 || m == 0) return starts;

  std::vector<double> length(static_cast<std::size_t>(n));
  double totalLength = 0;
  for (int i = 0; i < n; ++i) {
    length[static_cast<std::size_t>(i)] =
        std::max(kLengthFloor, static_cast<double>(lineLengths[static_cast<std::size_t>(i)]));
    totalLength += length[static_cast<std::size_t>(i)];
  }
  double totalSpeech = 0;
  for (const SpokenSentence& s : sentences) totalSpeech += std::max(1, s.endMs - s.startMs);
  // Milliseconds a character takes in this recording.
  const double msPerChar = totalSpeech / totalLength;
  const auto disagreement = [&](double ms, double chars) {
    const double ratio = std::log(std::max(ms, 1.0) / (msPerChar * chars));
    return ratio * ratio;
  };
  const auto at = [&](int i, int j) { return static_cast<std::size_t>(i) * (m + 1) + j; };

  std::vector<Step> best(static_cast<std::size_t>(n + 1) * (m + 1));
  best[at(0, 0)].cost = 0;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j < m; ++j) {
      const double here = best[at(i, j)].cost;
      if (!std::isfinite(here)) continue;
      if (here + kSkipCost < best[at(i, j + 1)].cost) best[at(i, j + 1)] = {here + kSkipCost, 0, 1};
      if (i == n) continue;
      // Line i takes sentences j .. j + k - 1.
      double pauses = 0;
      for (int k = 1; k <= kMostMerged && j + k <= m; ++k) {
        if (k > 1) pauses += (sentences[j + k - 1].startMs - sentences[j + k - 2].endMs) / 1000.0;
        const double ms = sentences[j + k - 1].endMs - sentences[j].startMs;
        const double cost = here + disagreement(ms, length[static_cast<std::size_t>(i)]) +
                            (k - 1) * kMergeCost + kMergeCostPerPauseSecond * pauses;
        Step& there = best[at(i + 1, j + k)];
        if (cost < there.cost) there = {cost, 1, k};
      }
      // Lines i .. i + l - 1 share sentence j.
      double chars = length[static_cast<std::size_t>(i)];
      for (int l = 2; l <= kMostShared && i + l <= n; ++l) {
        chars += length[static_cast<std::size_t>(i + l - 1)];
        const double ms = sentences[j].endMs - sentences[j].startMs;
        const double cost = here + disagreement(ms, chars) + (l - 1) * kShareCost;
        Step& there = best[at(i + l, j + 1)];
        if (cost < there.cost) there = {cost, l, 1};
      }
    }
  }

  // A text far longer or shorter than the sentences can hold ends where it can: the most lines
  // placed on all the sentences, the rest spread after them.
  int i = n;
  while (i > 0 && !std::isfinite(best[at(i, m)].cost)) --i;
  for (int rest = i; rest < n; ++rest) {
    starts[static_cast<std::size_t>(rest)] = sentences.back().endMs;
  }
  for (int j = m; i > 0;) {
    const Step step = best[at(i, j)];
    const SpokenSentence& first = sentences[j - step.sentences];
    if (step.lines == 0) {
      // a sentence passed over
    } else if (step.lines == 1) {
      starts[static_cast<std::size_t>(i - 1)] = first.startMs;
    } else {
      double chars = 0;
      for (int l = 0; l < step.lines; ++l)
        chars += length[static_cast<std::size_t>(i - step.lines + l)];
      double before = 0;
      for (int l = 0; l < step.lines; ++l) {
        starts[static_cast<std::size_t>(i - step.lines + l)] = static_cast<std::int32_t>(
            first.startMs + (first.endMs - first.startMs) * before / chars);
        before += length[static_cast<std::size_t>(i - step.lines + l)];
      }
    }
    i -= step.lines;
    j -= step.sentences;
  }
  return starts;
}

std::vector<std::int32_t> PlaceTextOnRecording(const SoundEnvelope& envelope,
                                               std::span<const std::size_t> lineLengths) {
  // Shorter than these, a pause is one inside a sentence far more often than between two.
  constexpr int kShorterPausesMs[] = {180, 120};
  std::vector<SpokenSentence> sentences = FindSpokenSentences(envelope);
  for (const int pauseMs : kShorterPausesMs) {
    if (sentences.size() >= lineLengths.size()) break;
    PauseRule rule;
    rule.shortestPauseMs = pauseMs;
    std::vector<SpokenSentence> more = FindSpokenSentences(envelope, rule);
    if (more.size() > sentences.size()) sentences = std::move(more);
  }
  return PlaceTextLines(sentences, lineLengths);
}

}  // namespace vellumo
