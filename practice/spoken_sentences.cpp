#include "practice/spoken_sentences.h"

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

// The threshold lies this far from the quiet level towards the loud one: low enough to take soft
// syllables, high enough to stay out of noise.
constexpr double kThresholdShare = 0.3;
// Once speech has begun it goes on while the sound stays above this lower share: the soft end of a
// word before a comma is not yet a pause.
constexpr double kGoingOnShare = 0.15;
// Quiet and loud levels closer than this are one level: the recording is all silence or all noise.
constexpr double kLeastRangeDb = 10.0;
// A sentence's start is looked for back from the threshold crossing down to this much above the
// quiet level, at most this far back.
constexpr double kOnsetAboveQuietDb = 4.0;
constexpr int kLongestOnsetMs = 200;

// Each step's level (at least 1), as the loudest of it and its neighbours: a voice's peak wavers
// from step to step with its pitch period, and a word's sound stays in one piece.
std::vector<int> SteadyLevels(const SoundEnvelope& envelope) {
  const std::size_t n = envelope.Steps();
  std::vector<int> steady(n);
  for (std::size_t i = 0; i < n; ++i) {
    int level = std::max(envelope.Level(i), 1);
    if (i > 0) level = std::max(level, envelope.Level(i - 1));
    if (i + 1 < n) level = std::max(level, envelope.Level(i + 1));
    steady[i] = level;
  }
  return steady;
}

// The level below which `share` of the steps lie, from a count of each level: an hour is 360,000
// steps, and counting is quicker than sorting them.
int Percentile(const std::vector<int>& levels, double share) {
  std::vector<std::uint32_t> counts(32768, 0);
  for (const int level : levels) ++counts[static_cast<std::size_t>(std::min(level, 32767))];
  const auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(levels.size() - 1));
  std::uint64_t seen = 0;
  for (std::size_t level = 0; level < counts.size(); ++level) {
    seen += counts[level];
    if (seen > wanted) return static_cast<int>(level);
  }
  return 32767;
}

// The level `share` of the way from `quiet` to `loud` as the ear hears it (in decibels).
int Between(int quiet, int loud, double share) {
  return static_cast<int>(std::lround(std::pow(static_cast<double>(quiet), 1.0 - share) *
                                      std::pow(static_cast<double>(loud), share)));
}

}  // namespace

std::vector<SpokenSentence> FindSpokenSentences(const SoundEnvelope& envelope,
                                                const PauseRule& rule) {
  std::vector<SpokenSentence> sentences;
  if (envelope.Steps() == 0) return sentences;
  const std::vector<int> levels = SteadyLevels(envelope);
  const int quiet = Percentile(levels, 0.1);
  const int loud = Percentile(levels, 0.95);
  if (20.0 * std::log10(static_cast<double>(loud) / quiet) < kLeastRangeDb) return sentences;
  const int threshold = Between(quiet, loud, kThresholdShare);
  const int goingOn = Between(quiet, loud, kGoingOnShare);

  // Runs of speech, with pauses shorter than the rule's joined.
  const auto steps = static_cast<std::int32_t>(levels.size());
  const int shortestPause = std::max(1, rule.shortestPauseMs / kEnvelopeStepMs);
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;  // [first, last + 1) steps
  for (std::int32_t i = 0; i < steps;) {
    if (levels[static_cast<std::size_t>(i)] < threshold) {
      ++i;
      continue;
    }
    std::int32_t end = i;
    while (end < steps && levels[static_cast<std::size_t>(end)] >= goingOn) ++end;
    if (!runs.empty() && i - runs.back().second < shortestPause) {
      runs.back().second = end;
    } else {
      runs.emplace_back(i, end);
    }
    i = end;
  }

  const int onsetLevel =
      static_cast<int>(std::lround(quiet * std::pow(10.0, kOnsetAboveQuietDb / 20.0)));
  const int longestOnset = kLongestOnsetMs / kEnvelopeStepMs;
  std::int32_t previousEnd = 0;
  for (const auto& [first, end] : runs) {
    if ((end - first) * kEnvelopeStepMs < rule.shortestSentenceMs) continue;
    std::int32_t start = first;
    while (start > previousEnd && first - start < longestOnset &&
           levels[static_cast<std::size_t>(start - 1)] > onsetLevel) {
      --start;
    }
    sentences.push_back({start * kEnvelopeStepMs, end * kEnvelopeStepMs});
    previousEnd = end;
  }
  return sentences;
}

}  // namespace vellumo
