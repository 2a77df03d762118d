// The click recordings the tests' build makes (scripts/make_click_recordings.sh): two clicks at
// known times, as MP3s of ffmpeg's at three rates and of LAME's, and as an M4A of ffmpeg's, each
// carrying its encoder's delay or priming and saying so, and the WAV they were made from.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace vellumo::test {

// A click is as loud as one period of a sine can be; sound near it never comes close.
inline constexpr double kClickWithinMs = 5;

struct ClickRecording {
  const char* name;
  const char* file;  // in the click fixtures' folder
};

inline void PrintTo(const ClickRecording& recording, std::ostream* out) {
  *out << recording.file;
}

inline const ClickRecording kClickRecordings[] = {
    {"Wav", "click.wav"},
    {"Mp3At16kHzByFfmpeg", "click-16000.mp3"},
    {"Mp3At22kHzByFfmpeg", "click-22050.mp3"},
    {"Mp3At44kHzByFfmpeg", "click-44100.mp3"},
    {"Mp3At44kHzByLame", "click-lame-44100.mp3"},
    {"M4aByFfmpeg", "click.m4a"},
};

inline std::string ClickPath(const std::string& name) {
  return std::string(VELLUMO_SPOKEN_FIXTURES) + "/clicks/" + name;
}

// Where the clicks were made, in milliseconds of the recording.
inline std::vector<double> ClickTimesMs() {
  std::ifstream in(ClickPath("clicks.txt"));
  std::vector<double> times;
  for (std::string line; std::getline(in, line);) times.push_back(std::atof(line.c_str()));
  return times;
}

// The time, in milliseconds, of the loudest sample of the first channel within [fromMs, toMs) of
// interleaved `samples` whose first frame lies at `firstMs`; -1 when none lies there.
inline double LoudestMs(std::span<const std::int16_t> samples, int channels, int rate,
                        double firstMs, double fromMs, double toMs) {
  double at = -1;
  int loudest = -1;
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double ms = firstMs + 1000.0 * static_cast<double>(frame) / rate;
    const int level = std::abs(int{samples[frame * static_cast<std::size_t>(channels)]});
    if (ms >= fromMs && ms < toMs && level > loudest) {
      loudest = level;
      at = ms;
    }
  }
  return at;
}

}  // namespace vellumo::test
