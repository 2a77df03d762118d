/*
 * Measures sound in short overlapping frames for comparing one voice with another. SpeechFrames
 * makes a first pass for loudness and spectrum shape, which also finds the loudest frame; the
 * second pass needs that figure to choose the frames worth a pitch search, and SmoothPitch then
 * cleans the whole run of pitches. SpokenPart works on finished frames and uses their loudness
 * alone. The filter tables are shared by all calls and built on the first use.
 */
#include "practice/speech_features.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "lesson/sound_decoder.h"

namespace vellumo {
namespace {

constexpr int kFrameLength = kDecodedSoundRate / 40;  // 25 ms
// Shorter than a frame, so neighbouring frames share 15 ms of sound.
constexpr int kHop = kDecodedSoundRate / kFramesPerSecond;
// Must be a power of two for Fft and no smaller than kFrameLength, since a frame is copied into a
// buffer of this size.
constexpr int kFftSize = 512;
constexpr int kMelBands = 26;
constexpr double kLowestHz = 80;
constexpr double kHighestHz = 6000;  // the top warp takes it to 7440 Hz, below the 8 kHz limit
// Pitch between 70 and 400 Hz, looked for in 40 ms around the frame.
constexpr int kShortestLag = kDecodedSoundRate / 400;
// The lowest pitch has the longest period: at 16 kHz, 70 Hz is a lag of 228 samples and 400 Hz one
// of 40.
constexpr int kLongestLag = kDecodedSoundRate / 70;
constexpr int kPitchWindow = kDecodedSoundRate / 25;
constexpr double kVoicedCorrelation = 0.5;

// Transforms in place; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  // Puts the values in bit-reversed order: `j` counts up with its carry running from the top bit
  // down. Of 8 values, 1 trades places with 4 and 3 with 6; `i < j` swaps each pair once, not back
  // again.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  // Joins transforms of half the length into whole ones, from pairs up to all `n` values; `turn`
  // is the rotation of the second half's k-th value.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> turn(1);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> a = values[start + k];
        const std::complex<double> b = values[start + k + length / 2] * turn;
        values[start + k] = a + b;
        values[start + k + length / 2] = a - b;
        turn *= step;
      }
    }
  }
}

double Mel(double hz) {
  return 2595 * std::log10(1 + hz / 700);
}

double HzOfMel(double mel) {
  return 700 * (std::pow(10, mel / 2595) - 1);
}

using Filters = std::vector<std::vector<double>>;

// The mel filters with their frequencies scaled by `warp`: for each band, its weight on each
// spectrum bin.
Filters MelFilters(double warp) {
  Filters bands(kMelBands, std::vector<double>(kFftSize / 2 + 1));
  // Two more edges than bands: each band runs over three neighbouring edges, so it overlaps the
  // next by half.
  std::array<double, kMelBands + 2> edges{};
  for (int i = 0; i < kMelBands + 2; ++i) {
    const double mel = Mel(kLowestHz) + (Mel(kHighestHz) - Mel(kLowestHz)) * i / (kMelBands + 1);
    // The edges are evenly spaced in mel, but the warp scales them in hertz. They stay fractions
    // of a bin: at 16 kHz, 1000 Hz is bin 32, and 39.68 with a warp of 1.24.
    edges[static_cast<std::size_t>(i)] = warp * HzOfMel(mel) * kFftSize / kDecodedSoundRate;
  }
  for (int band = 0; band < kMelBands; ++band) {
    const double low = edges[static_cast<std::size_t>(band)];
    const double middle = edges[static_cast<std::size_t>(band) + 1];
    const double high = edges[static_cast<std::size_t>(band) + 2];
    for (int bin = 0; bin <= kFftSize / 2; ++bin) {
      double weight = 0;
      // A triangle, rising to 1 at the middle edge and falling to 0 at the outer ones.
      if (bin > low && bin <= middle) weight = (bin - low) / (middle - low);
      if (bin > middle && bin < high) weight = (high - bin) / (high - middle);
      bands[static_cast<std::size_t>(band)][static_cast<std::size_t>(bin)] = weight;
    }
  }
  return bands;
}

const std::array<Filters, kVoiceWarps.size()>& WarpedFilters() {
  // Built once, as working out the weights again for each frame would be costly; initialising a
  // local static is thread-safe in C++.
  static const std::array<Filters, kVoiceWarps.size()> filters = [] {
    std::array<Filters, kVoiceWarps.size()> all;
    for (std::size_t w = 0; w < kVoiceWarps.size(); ++w) all[w] = MelFilters(kVoiceWarps[w]);
    return all;
  }();
  return filters;
}

// The spectrum is computed once and only the filters change from warp to warp, so the extra shapes
// cost no further transforms.
std::array<SpeechFrame::Shape, kVoiceWarps.size()> Cepstra(std::span<const float> samples,
                                                           std::size_t from) {
  std::vector<std::complex<double>> spectrum(kFftSize);
  // The sample before the frame, so that the difference taken below does not start with a jump; at
  // the very start there is none.
  double previous = from > 0 ? samples[from - 1] : 0.0;
  for (int i = 0; i < kFrameLength; ++i) {
    const std::size_t at = from + static_cast<std::size_t>(i);
    const double sample = at < samples.size() ? samples[at] : 0.0;
    const double window = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (kFrameLength - 1));
    // Taking off most of the previous sample lifts the high frequencies, and the window fades the
    // frame's ends. The rest of the buffer stays zero.
    spectrum[static_cast<std::size_t>(i)] = (sample - 0.97 * previous) * window;
    previous = sample;
  }
  Fft(spectrum);
  // For real input the upper half of the spectrum mirrors the lower, so bins 0 to kFftSize / 2 are
  // enough.
  std::array<double, kFftSize / 2 + 1> power{};
  for (std::size_t bin = 0; bin < power.size(); ++bin) power[bin] = std::norm(spectrum[bin]);
  std::array<SpeechFrame::Shape, kVoiceWarps.size()> shapes{};
  for (std::size_t w = 0; w < kVoiceWarps.size(); ++w) {
    const Filters& filters = WarpedFilters()[w];
    std::array<double, kMelBands> energies{};
    for (std::size_t band = 0; band < kMelBands; ++band) {
      double energy = 0;
      for (std::size_t bin = 0; bin < power.size(); ++bin)
        energy += filters[band][bin] * power[bin];
      // The floor keeps the logarithm finite for a band without energy.
      energies[band] = std::log(std::max(energy, 1e-10));
    }
    // Starts at 1: coefficient 0 would be the plain sum of the bands, which is level rather than
    // shape. Coefficient 1 is stored at index 0.
    for (int c = 1; c <= SpeechFrame::kCepstra; ++c) {
      double sum = 0;
      for (int band = 0; band < kMelBands; ++band) {
        sum += energies[static_cast<std::size_t>(band)] *
               std::cos(std::numbers::pi * c * (band + 0.5) / kMelBands);
      }
      shapes[w][static_cast<std::size_t>(c) - 1] = sum;
    }
  }
  return shapes;
}

double LoudnessDb(std::span<const float> samples, std::size_t from) {
  double sum = 0;
  const std::size_t to = std::min(samples.size(), from + kFrameLength);
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  // The small addend makes pure silence -120 dB instead of minus infinity.
  return 10 * std::log10(sum / kFrameLength + 1e-12);
}

// The pitch around `middle` in semitones above 1 Hz, or 0 where it is not voiced: the lag whose
// normalised autocorrelation is highest.
double PitchSemitones(std::span<const float> samples, std::size_t middle) {
  const std::size_t half = kPitchWindow / 2;
  // The window must fit whole, with room after it for the longest lag, so frames close to either
  // end of the sound get no pitch. The first test also keeps `middle - half` from wrapping round.
  if (middle < half || middle + half + kLongestLag > samples.size()) return 0;
  const std::span<const float> window = samples.subspan(middle - half, kPitchWindow + kLongestLag);
  double best = 0;
  int bestLag = 0;
  for (int lag = kShortestLag; lag <= kLongestLag; ++lag) {
    double product = 0;
    double a = 0;
    double b = 0;
    for (int i = 0; i < kPitchWindow; ++i) {
      const double x = window[static_cast<std::size_t>(i)];
      const double y = window[static_cast<std::size_t>(i + lag)];
      product += x * y;
      a += x * x;
      b += y * y;
    }
    // Dividing by the energy of both stretches makes the result independent of loudness; a stretch
    // of zeros counts as no match.
    const double correlation = a > 0 && b > 0 ? product / std::sqrt(a * b) : 0;
    if (correlation > best) {
      best = correlation;
      bestLag = lag;
    }
  }
  if (best < kVoicedCorrelation || bestLag == 0) return 0;
  // A lag of 100 samples at 16 kHz is 160 Hz, about 87.9 semitones.
  return 12 * std::log2(static_cast<double>(kDecodedSoundRate) / bestLag);
}

// A voice's pitch moves smoothly: a voiced stretch of a frame or two is a click or a breath, and
// a frame an octave off its neighbours is the autocorrelation's mistake. Each voiced frame takes
// the median of its voiced neighbours.
void SmoothPitch(std::vector<SpeechFrame>& frames) {
  constexpr std::size_t kShortestVoiced = 3;
  constexpr std::size_t kReach = 2;
  // A copy, so that the medians are taken from the measured pitches and not from neighbours
  // already smoothed.
  std::vector<double> pitch(frames.size());
  for (std::size_t f = 0; f < frames.size(); ++f) pitch[f] = frames[f].pitchSemitones;
  for (std::size_t from = 0; from < frames.size();) {
    if (pitch[from] <= 0) {
      ++from;
      continue;
    }
    std::size_t to = from;
    while (to < frames.size() && pitch[to] > 0) ++to;
    for (std::size_t f = from; f < to; ++f) {
      if (to - from < kShortestVoiced) {
        frames[f].pitchSemitones = 0;
        continue;
      }
      // The neighbours stay within the voiced run, so no unvoiced 0 enters the median, and the
      // inner `min` stops `f` from going below zero. For 88, 88, 100, 89, 88 the middle frame
      // becomes 88.
      std::vector<double> near(
          pitch.begin() + static_cast<std::ptrdiff_t>(std::max(from, f - std::min(f, kReach))),
          pitch.begin() + static_cast<std::ptrdiff_t>(std::min(to, f + kReach + 1)));
      std::nth_element(near.begin(), near.begin() + near.size() / 2, near.end());
      frames[f].pitchSemitones = near[near.size() / 2];
    }
    from = to;
  }
}

}  // namespace

std::vector<SpeechFrame> SpeechFrames(std::span<const float> samples) {
  std::vector<SpeechFrame> frames;
  // Shorter sound has no whole frame, and the unsigned subtraction below would wrap.
  if (samples.size() < static_cast<std::size_t>(kFrameLength)) return frames;
  // Only whole frames count: one second at 16 kHz gives (16000 - 400) / 160 + 1 = 98, not 100.
  const std::size_t count = (samples.size() - kFrameLength) / kHop + 1;
  frames.reserve(count);
  double loudest = -120;
  for (std::size_t f = 0; f < count; ++f) {
    SpeechFrame frame;
    frame.loudnessDb = LoudnessDb(samples, f * kHop);
    frame.shapes = Cepstra(samples, f * kHop);
    loudest = std::max(loudest, frame.loudnessDb);
    frames.push_back(frame);
  }
  // Pitch only where the sound is loud enough to carry it: the autocorrelation is the cost.
  for (std::size_t f = 0; f < count; ++f) {
    if (frames[f].loudnessDb > loudest - 25 && frames[f].loudnessDb > -55) {
      frames[f].pitchSemitones = PitchSemitones(samples, f * kHop + kFrameLength / 2);
    }
  }
  SmoothPitch(frames);
  return frames;
}

std::span<const SpeechFrame> SpokenPart(std::span<const SpeechFrame> frames) {
  if (frames.empty()) return {};
  double loudest = -120;
  for (const SpeechFrame& frame : frames) loudest = std::max(loudest, frame.loudnessDb);
  // The room's own sound (a fan, hiss) lies under the quietest tenth of the frames: speech stands
  // well above it.
  std::vector<double> levels;
  levels.reserve(frames.size());
  for (const SpeechFrame& frame : frames) levels.push_back(frame.loudnessDb);
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 10, levels.end());
  const double floor = levels[levels.size() / 10];
  // The strictest of the three limits holds: with the loudest frame at -20 dB and the floor at
  // -60, they are -55, -48 and -55, so -48 counts. If no frame rises more than 12 dB above the
  // floor, the result is empty.
  const double threshold = std::max({loudest - 35, floor + 12, -55.0});
  const auto loud = [&](const SpeechFrame& frame) { return frame.loudnessDb > threshold; };
  const auto first = std::find_if(frames.begin(), frames.end(), loud);
  if (first == frames.end()) return {};
  // `base()` points just past the last loud frame, so that frame is included; quiet frames in
  // between stay too.
  const auto last = std::find_if(frames.rbegin(), frames.rend(), loud).base();
  // A view into the caller's frames, valid only as long as they are.
  return frames.subspan(static_cast<std::size_t>(first - frames.begin()),
                        static_cast<std::size_t>(last - first));
}

}  // namespace vellumo
