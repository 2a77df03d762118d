/*
 * Reduces sound and its speech frames to a fixed number of columns. The speaker's row, the take's
 * row and the word marks all divide their frames with FrameAt, so a column number means the same
 * stretch of the speaker's sound in each. For that, `takeFrameOf` needs one entry per frame of the
 * speaker's row. The take is reached only through that mapping, never by its own time.
 */
#include "practice/shadow_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lesson/sound_decoder.h"

namespace vellumo {
namespace {

constexpr std::size_t kSamplesPerFrame = kDecodedSoundRate / kFramesPerSecond;
constexpr double kPitchRangeSemitones = 24;  // the row's height: an octave either side

// The clamp keeps the product within -32767 to 32767, so the cast cannot overflow.
std::int16_t Scaled(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
}

// The middle of the voiced frames' pitch: the row's middle height.
double MedianPitch(std::span<const SpeechFrame> frames) {
  std::vector<double> voiced;
  for (const SpeechFrame& frame : frames) {
    if (frame.pitchSemitones > 0) voiced.push_back(frame.pitchSemitones);
  }
  if (voiced.empty()) return 0;
  // Only the middle element need be in place, so no full sort. With an even count this is the
  // upper of the two middle values: of four, the third.
  std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
  return voiced[voiced.size() / 2];
}

// Adds to `row` the column for frames [from, to) of `frames` and their samples.
void AddColumn(ShadowRow& row, std::span<const float> samples, std::span<const SpeechFrame> frames,
               std::size_t from, std::size_t to, double median) {
  // Both start at 0, so a column always takes in the zero line, and one past the end of the
  // samples is flat.
  float low = 0;
  float high = 0;
  double pitch = 0;
  int voiced = 0;
  for (std::size_t f = from; f < to && f < frames.size(); ++f) {
    const std::size_t first = std::min(samples.size(), f * kSamplesPerFrame);
    const std::size_t last = std::min(samples.size(), first + kSamplesPerFrame);
    for (std::size_t s = first; s < last; ++s) {
      low = std::min(low, samples[s]);
      high = std::max(high, samples[s]);
    }
    if (frames[f].pitchSemitones > 0) {
      pitch += frames[f].pitchSemitones;
      ++voiced;
    }
  }
  row.low.push_back(Scaled(low));
  row.high.push_back(Scaled(high));
  // The median sits at 0.5, which is kept as 50; 6 semitones above it gives 6 / 24 + 0.5 = 0.75,
  // kept as 75. Unvoiced frames are left out of the average, and a column without voiced ones gets
  // -1.
  const double height = voiced > 0 ? (pitch / voiced - median) / kPitchRangeSemitones + 0.5 : -1;
  row.pitch.push_back(
      static_cast<std::int8_t>(height < 0 ? -1 : std::lround(std::clamp(height, 0.0, 1.0) * 100)));
}

// The first frame of a column, rounded down. 10 frames over 4 columns start at 0, 2, 5 and 7, and
// column 4 gives 10, the end. The product is taken in 64 bits so that long sounds do not overflow
// it.
std::size_t FrameAt(int column, int columns, std::size_t frames) {
  return static_cast<std::size_t>(static_cast<std::int64_t>(column) *
                                  static_cast<std::int64_t>(frames) / columns);
}

}  // namespace

ShadowRow SpeakerRow(std::span<const float> samples, std::span<const SpeechFrame> frames,
                     int columns) {
  ShadowRow row;
  if (columns <= 0 || frames.empty()) return row;
  const double median = MedianPitch(frames);
  for (int c = 0; c < columns; ++c) {
    // With fewer frames than columns two neighbours can start at the same frame; the + 1 gives
    // each at least one, so frames repeat and no column is left empty.
    AddColumn(
        row, samples, frames, FrameAt(c, columns, frames.size()),
        std::max(FrameAt(c + 1, columns, frames.size()), FrameAt(c, columns, frames.size()) + 1),
        median);
  }
  return row;
}

ShadowRow AlignedTakeRow(std::span<const float> takeSamples,
                         std::span<const SpeechFrame> takeFrames, std::span<const int> takeFrameOf,
                         int columns) {
  ShadowRow row;
  if (columns <= 0 || takeFrameOf.empty()) return row;
  // The take is measured from its own median, so a higher or lower voice than the speaker's still
  // lies around the middle of the row.
  const double median = MedianPitch(takeFrames);
  for (int c = 0; c < columns; ++c) {
    const std::size_t from = FrameAt(c, columns, takeFrameOf.size());
    const std::size_t to = std::max(FrameAt(c + 1, columns, takeFrameOf.size()), from + 1);
    int first = std::numeric_limits<int>::max();
    int last = -1;
    for (std::size_t f = from; f < to && f < takeFrameOf.size(); ++f) {
      if (takeFrameOf[f] < 0) continue;
      first = std::min(first, takeFrameOf[f]);
      last = std::max(last, takeFrameOf[f]);
    }
    if (last < 0) {  // the speaker is silent here: so is the take's column
      row.low.push_back(0);
      row.high.push_back(0);
      row.pitch.push_back(-1);
      continue;
    }
    // Everything between the lowest and highest frame met is drawn, also frames the speaker's met
    // none of: 40, -1 and 43 draw 40 to 43.
    AddColumn(row, takeSamples, takeFrames, static_cast<std::size_t>(first),
              static_cast<std::size_t>(last) + 1, median);
  }
  return row;
}

std::vector<ShadowWordMark> TakeWordMarks(std::span<const int> takeFrameOf,
                                          std::span<const TakeWordSpan> words, int columns) {
  std::vector<ShadowWordMark> marks;
  if (columns <= 0 || takeFrameOf.empty()) return marks;
  for (const TakeWordSpan& word : words) {
    // Both ends round down, so words that touch share no take frame, though they may share a
    // column.
    const int firstFrame = word.startMs * kFramesPerSecond / 1000;
    const int endFrame = word.endMs * kFramesPerSecond / 1000;
    int from = -1;
    int to = -1;
    for (int c = 0; c < columns; ++c) {
      const std::size_t begin = FrameAt(c, columns, takeFrameOf.size());
      const std::size_t end = std::max(FrameAt(c + 1, columns, takeFrameOf.size()), begin + 1);
      for (std::size_t f = begin; f < end && f < takeFrameOf.size(); ++f) {
        if (takeFrameOf[f] >= firstFrame && takeFrameOf[f] < endFrame) {
          // One matching frame is enough for a column. The mark runs from the first such column to
          // one past the last, across any between that have none.
          if (from < 0) from = c;
          to = c + 1;
          break;
        }
      }
    }
    if (from >= 0) marks.push_back({from, to, word.colour});
  }
  return marks;
}

int LevelOf(std::span<const float> piece) {
  float peak = 0;
  for (const float sample : piece) peak = std::max(peak, std::abs(sample));
  if (peak <= 0) return 0;
  // The peak is above 0 here, as the logarithm needs. A peak of 0.1 is -20 dB, and 40 / 60 gives
  // 67.
  const double db = 20 * std::log10(peak);
  return static_cast<int>(std::lround(std::clamp((db + 60) / 60, 0.0, 1.0) * 100));
}

}  // namespace vellumo
