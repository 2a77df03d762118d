#include "practice/take_score.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vellumo {
namespace {

using Shape = SpeechFrame::Shape;

// A long line is compared at a coarser step, so that the alignment's cost stays bounded.
constexpr std::size_t kMostFrames = 1500;
// The aligned sounds' distance that scores 50, and how quickly the score falls around it: from
// measured takes (bench/take_scoring.sh), where the same sentence by another voice lies below it
// and a different sentence above.
constexpr double kHalfScoreDistance = 3.05;
constexpr double kDistanceSpread = 0.22;
constexpr double kPitchWeight = 0.15;
// A sound whose loudness varies by less than this (dB, standard deviation) is not speech; twice
// as much is.
constexpr double kLevelSpreadDb = 2.5;
// Lengths within these ratios are the learner's own pace.
constexpr double kShortest = 0.7;
constexpr double kLongest = 1.45;

struct Sounds {
  std::vector<Shape> shapes;  // mean taken away
  std::vector<double> pitch;  // semitones against the take's median; NaN where not voiced
  double voiced = 0;          // the share of voiced frames
};

Sounds SoundsOf(std::span<const SpeechFrame> frames, std::size_t warp) {
  const std::size_t step = (frames.size() + kMostFrames - 1) / kMostFrames;
  Sounds sounds;
  std::vector<double> voicedPitch;
  for (std::size_t from = 0; from < frames.size(); from += step) {
    Shape shape{};
    double pitch = 0;
    int voiced = 0;
    const std::size_t to = std::min(frames.size(), from + step);
    for (std::size_t f = from; f < to; ++f) {
      for (std::size_t c = 0; c < shape.size(); ++c) shape[c] += frames[f].shapes[warp][c];
      if (frames[f].pitchSemitones > 0) {
        pitch += frames[f].pitchSemitones;
        ++voiced;
      }
    }
    for (double& c : shape) c /= static_cast<double>(to - from);
    sounds.shapes.push_back(shape);
    sounds.pitch.push_back(voiced > 0 ? pitch / voiced : std::numeric_limits<double>::quiet_NaN());
    if (voiced > 0) voicedPitch.push_back(pitch / voiced);
  }
  Shape mean{};
  for (const Shape& shape : sounds.shapes) {
    for (std::size_t c = 0; c < mean.size(); ++c) mean[c] += shape[c];
  }
  for (double& c : mean) c /= static_cast<double>(sounds.shapes.size());
  Shape spread{};
  for (Shape& shape : sounds.shapes) {
    for (std::size_t c = 0; c < mean.size(); ++c) {
      shape[c] -= mean[c];
      spread[c] += shape[c] * shape[c];
    }
  }
  // Each cepstrum in units of its own spread: a voice that moves its formants more or less (a
  // child's, a woman's) counts less.
  for (double& c : spread) c = std::sqrt(c / static_cast<double>(sounds.shapes.size())) + 1e-9;
  for (Shape& shape : sounds.shapes) {
    for (std::size_t c = 0; c < mean.size(); ++c) shape[c] /= spread[c];
  }
  if (!voicedPitch.empty()) {
    std::nth_element(voicedPitch.begin(), voicedPitch.begin() + voicedPitch.size() / 2,
                     voicedPitch.end());
    const double median = voicedPitch[voicedPitch.size() / 2];
    for (double& p : sounds.pitch) p -= median;
  }
  sounds.voiced = static_cast<double>(voicedPitch.size()) / sounds.shapes.size();
  return sounds;
}

double Distance(const Shape& a, const Shape& b) {
  double sum = 0;
  for (std::size_t c = 0; c < a.size(); ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(sum);
}

struct Alignment {
  std::vector<int> bOf;  // per frame of a, the frame of b it met (the last one)
  double meanDistance = 0;
  // The best alignment of all of b with the start of a only, ending at a's frame `prefixEnd`,
  // and its mean distance: where b stops early, this one meets it better.
  std::size_t prefixEnd = 0;
  double prefixDistance = 0;
};

// Dynamic time warping of `a` onto `b` within a band around their scaled diagonal.
Alignment Align(const std::vector<Shape>& a, const std::vector<Shape>& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  const double slope = static_cast<double>(m) / static_cast<double>(n);
  // Wide enough for a take that stops half way to meet the start of the line.
  const auto band = static_cast<std::ptrdiff_t>(
      std::max({8.0, 0.3 * static_cast<double>(m),
                std::abs(static_cast<double>(n) - static_cast<double>(m))}));
  constexpr double kFar = std::numeric_limits<double>::infinity();
  std::vector<double> total(n * m, kFar);
  std::vector<std::uint8_t> from(n * m, 0);  // 0 diagonal, 1 from above (a moved), 2 from left
  const auto at = [m](std::size_t i, std::size_t j) { return i * m + j; };
  for (std::size_t i = 0; i < n; ++i) {
    const auto centre = static_cast<std::ptrdiff_t>(std::lround(static_cast<double>(i) * slope));
    const std::size_t low = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, centre - band));
    const std::size_t high = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(m) - 1, centre + band));
    for (std::size_t j = low; j <= high; ++j) {
      const double d = Distance(a[i], b[j]);
      if (i == 0 && j == 0) {
        total[at(i, j)] = d;
        continue;
      }
      double best = kFar;
      std::uint8_t way = 0;
      if (i > 0 && j > 0 && total[at(i - 1, j - 1)] < best) best = total[at(i - 1, j - 1)];
      if (i > 0 && total[at(i - 1, j)] < best) {
        best = total[at(i - 1, j)];
        way = 1;
      }
      if (j > 0 && total[at(i, j - 1)] < best) {
        best = total[at(i, j - 1)];
        way = 2;
      }
      total[at(i, j)] = best + d;
      from[at(i, j)] = way;
    }
  }
  Alignment alignment;
  alignment.bOf.assign(n, -1);
  alignment.prefixEnd = n - 1;
  alignment.prefixDistance = kFar;
  for (std::size_t end = 0; end < n; ++end) {
    const double mean = total[at(end, m - 1)] / static_cast<double>(end + m);
    if (mean < alignment.prefixDistance) {
      alignment.prefixDistance = mean;
      alignment.prefixEnd = end;
    }
  }
  std::size_t i = n - 1;
  std::size_t j = m - 1;
  std::size_t steps = 1;
  double sum = 0;
  for (;;) {
    const double d = Distance(a[i], b[j]);
    sum += d;
    if (alignment.bOf[i] < 0) alignment.bOf[i] = static_cast<int>(j);
    if (i == 0 && j == 0) break;
    const std::uint8_t way = from[at(i, j)];
    if (way == 0) {
      --i;
      --j;
    } else if (way == 1) {
      --i;
    } else {
      --j;
    }
    ++steps;
  }
  alignment.meanDistance = sum / static_cast<double>(steps);
  return alignment;
}

// How alike the pitch moves where the two are aligned: 1 for alike, 0 for a take with no voice.
double PitchLikeness(const Sounds& speaker, const Sounds& take, const Alignment& alignment) {
  if (take.voiced < 0.1) return 0;
  double difference = 0;
  int pairs = 0;
  for (std::size_t i = 0; i < speaker.pitch.size(); ++i) {
    const double a = speaker.pitch[i];
    const double b = take.pitch[static_cast<std::size_t>(alignment.bOf[i])];
    if (std::isnan(a) || std::isnan(b)) continue;
    difference += std::min(12.0, std::abs(a - b));
    ++pairs;
  }
  if (pairs == 0) return 0;
  return std::clamp(1 - difference / pairs / 6, 0.0, 1.0);
}

// Speech rises and falls with its syllables; a hum, a fan or hiss stays level: 0 for a level
// sound, 1 for one that moves as speech does.
double SpeechLikeness(std::span<const SpeechFrame> frames) {
  double sum = 0;
  for (const SpeechFrame& frame : frames) sum += frame.loudnessDb;
  const double mean = sum / static_cast<double>(frames.size());
  double spread = 0;
  for (const SpeechFrame& frame : frames) spread += std::pow(frame.loudnessDb - mean, 2);
  spread = std::sqrt(spread / static_cast<double>(frames.size()));
  return std::clamp((spread - kLevelSpreadDb) / kLevelSpreadDb, 0.0, 1.0);
}

template <typename T>
std::vector<T> Reversed(std::vector<T> values) {
  std::reverse(values.begin(), values.end());
  return values;
}

// A take that meets the start (or, backwards, the end) of the line clearly better than the whole
// of it, and stops well before the line's other end, left that end out.
bool LeftOut(const Alignment& alignment, std::size_t lineFrames) {
  return alignment.prefixEnd + 1 < lineFrames * 4 / 5 &&
         alignment.prefixDistance < 0.8 * alignment.meanDistance;
}

}  // namespace

const char* RemarkText(TakeScore::Remark remark) {
  switch (remark) {
    case TakeScore::Remark::kNothingHeard:
      return "没有听到声音";
    case TakeScore::Remark::kTooFast:
      return "太快了";
    case TakeScore::Remark::kTooSlow:
      return "太慢了";
    case TakeScore::Remark::kMissedTheStart:
      return "漏了开头";
    case TakeScore::Remark::kMissedTheEnd:
      return "漏了结尾";
    default:
      return "";
  }
}

TakeScore ScoreTake(std::span<const SpeechFrame> speakerFrames,
                    std::span<const SpeechFrame> takeFrames) {
  TakeScore result;
  const std::span<const SpeechFrame> spokenLine = SpokenPart(speakerFrames);
  const std::span<const SpeechFrame> spokenTake = SpokenPart(takeFrames);
  // A breath or a click is not a take.
  if (spokenLine.empty() || spokenTake.size() < 10) {
    result.remark = TakeScore::Remark::kNothingHeard;
    return result;
  }
  const Sounds speaker = SoundsOf(spokenLine, kSpeakersWarp);
  // The take as the voice of the speaker's build would have said it: the warp that meets the line
  // best.
  Sounds take;
  Alignment alignment;
  for (std::size_t warp = 0; warp < kVoiceWarps.size(); ++warp) {
    Sounds warped = SoundsOf(spokenTake, warp);
    Alignment aligned = Align(speaker.shapes, warped.shapes);
    if (warp == 0 || aligned.meanDistance < alignment.meanDistance) {
      take = std::move(warped);
      alignment = std::move(aligned);
    }
  }
  result.distance = alignment.meanDistance;
  const double sounds =
      1 / (1 + std::exp((alignment.meanDistance - kHalfScoreDistance) / kDistanceSpread));
  const double pitch = PitchLikeness(speaker, take, alignment);
  const double ratio =
      static_cast<double>(spokenTake.size()) / static_cast<double>(spokenLine.size());
  const double pace = ratio < kShortest  ? ratio / kShortest
                      : ratio > kLongest ? kLongest / ratio
                                         : 1;
  const double score = 100 * ((1 - kPitchWeight) * sounds + kPitchWeight * pitch) * pace *
                       SpeechLikeness(spokenTake);
  result.score = static_cast<int>(std::lround(std::clamp(score, 0.0, 100.0)));

  // Why a take fell short: an end left out, or said too fast or too slowly.
  const std::size_t lineFrames = speaker.shapes.size();
  const bool missedEnd = LeftOut(alignment, lineFrames);
  std::optional<Alignment> backwards;
  if (!missedEnd) backwards = Align(Reversed(speaker.shapes), Reversed(take.shapes));
  const bool missedStart = backwards && LeftOut(*backwards, lineFrames);
  // What was left out scores nothing.
  if (missedEnd || missedStart) {
    const std::size_t said = (missedEnd ? alignment : *backwards).prefixEnd + 1;
    result.score = static_cast<int>(
        std::lround(result.score * static_cast<double>(said) / static_cast<double>(lineFrames)));
  }
  if (missedEnd) {
    result.remark = TakeScore::Remark::kMissedTheEnd;
  } else if (missedStart) {
    result.remark = TakeScore::Remark::kMissedTheStart;
  } else if (ratio < kShortest) {
    result.remark = TakeScore::Remark::kTooFast;
  } else if (ratio > kLongest) {
    result.remark = TakeScore::Remark::kTooSlow;
  }
  const std::size_t n = alignment.bOf.size();
  // Which of the take's frames each of the speaker's frames met, counted from the whole take.
  const auto lineStart = static_cast<std::size_t>(spokenLine.data() - speakerFrames.data());
  const auto takeStart = static_cast<int>(spokenTake.data() - takeFrames.data());
  const std::size_t lineStep = (spokenLine.size() + kMostFrames - 1) / kMostFrames;
  const int takeStep = static_cast<int>((spokenTake.size() + kMostFrames - 1) / kMostFrames);
  result.takeFrameOf.assign(speakerFrames.size(), -1);
  for (std::size_t f = 0; f < spokenLine.size(); ++f) {
    const int met = alignment.bOf[std::min(n - 1, f / lineStep)];
    result.takeFrameOf[lineStart + f] = takeStart + met * takeStep;
  }
  return result;
}

}  // namespace vellumo
