// Scores takes against a speaker's line, for bench/take_scoring.sh: each TAKE.wav against
// SPEAKER.wav, one line each: "score distance remark".
//   vellumo_take_scoring SPEAKER.wav TAKE.wav...
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "practice/speech_features.h"
#include "practice/take_score.h"
#include "tests/support/wave_file.h"

// Turns the speaker's samples into frames once, then scores the takes against them in argument
// order. An unreadable file ends the run with status 1, so results already printed for earlier
// takes stand.
int main(int argc, char** argv) {
  // At least one take is required besides the speaker.
  if (argc < 3) {
    std::fprintf(stderr, "usage: vellumo_take_scoring SPEAKER.wav TAKE.wav...\n");
    return 2;
  }
  const std::optional<std::vector<float>> speaker = vellumo::ReadWaveSamples(argv[1]);
  if (!speaker) {
    std::fprintf(stderr, "%s: not a 16 kHz 16-bit WAV\n", argv[1]);
    return 1;
  }
  const std::vector<vellumo::SpeechFrame> line = vellumo::SpeechFrames(*speaker);
  for (int i = 2; i < argc; ++i) {
    const std::optional<std::vector<float>> take = vellumo::ReadWaveSamples(argv[i]);
    if (!take) {
      std::fprintf(stderr, "%s: not a 16 kHz 16-bit WAV\n", argv[i]);
      return 1;
    }
    const vellumo::TakeScore score = vellumo::ScoreTake(line, vellumo::SpeechFrames(*take));
    // The remark is printed as its enum number, keeping the line three plain figures for a script.
    std::printf("%d %.2f %d\n", score.score, score.distance, static_cast<int>(score.remark));
  }
  return 0;
}
