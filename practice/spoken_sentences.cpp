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

std::vector<double> LevelsDb(const SoundEnvelope& envelope) {
  std::vector<double> levels(envelope.Steps());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = 20.0 * std::log10(std::max(envelope.Level(i), 1) / 32767.0);
  }
  // A voice's peak wavers from step to step with its pitch period: each step takes the loudest of
  // its neighbours, which keeps a word's sound in one piece.
  std::vector<double> steady(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::size_t from = i == 0 ? 0 : i - 1;
    const std::size_t to = std::min(levels.size() - 1, i + 1);
    steady[i] = *std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(from),
                                  levels.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  }
  return steady;
}

double Percentile(std::vector<double> values, double share) {
  const auto at = static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return values[static_cast<std::size_t>(at)];
}

}  // namespace

std::vector<SpokenSentence> FindSpokenSentences(const SoundEnvelope& envelope,
                                                const PauseRule& rule) {
  std::vector<SpokenSentence> sentences;
  if (envelope.Steps() == 0) return sentences;
  const std::vector<double> levels = LevelsDb(envelope);
  const double quiet = Percentile(levels, 0.1);
  const double loud = Percentile(levels, 0.95);
  if (loud - quiet < kLeastRangeDb) return sentences;
  const double threshold = quiet + kThresholdShare * (loud - quiet);
  const double goingOn = quiet + kGoingOnShare * (loud - quiet);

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

  const double onsetLevel = quiet + kOnsetAboveQuietDb;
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
