// How well sentences are found in spoken lessons of known sentence starts (made by
// scripts/make_spoken_lesson.sh): for each lesson folder given, the true starts found within
// ±150 ms, the found starts that are no true start, and the same for the lesson's text placed on
// the recording.
//   vellumo_sentence_finding LESSON_DIR...
// Prints one line per folder: "DIR found=F/T false=X placed=P/T".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "practice/sound_envelope.h"
#include "practice/spoken_sentences.h"
#include "practice/text_placement.h"
#include "tests/support/wave_file.h"

namespace {

constexpr int kToleranceMs = 150;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool Near(std::int32_t a, std::int32_t b) {
  return std::abs(a - b) <= kToleranceMs;
}

int TrueStartsFound(const std::vector<std::int32_t>& truth,
                    const std::vector<std::int32_t>& found) {
  int count = 0;
  for (const std::int32_t start : truth) {
    for (const std::int32_t f : found) {
      if (Near(start, f)) {
        ++count;
        break;
      }
    }
  }
  return count;
}

int FalseStarts(const std::vector<std::int32_t>& truth, const std::vector<std::int32_t>& found) {
  int count = 0;
  for (const std::int32_t f : found) {
    bool near = false;
    for (const std::int32_t start : truth) near = near || Near(start, f);
    if (!near) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string dir = argv[i];
    const auto samples = vellumo::ReadWaveSamples(dir + "/lesson.wav");
    if (!samples) {
      std::fprintf(stderr, "%s: no 16 kHz WAV\n", dir.c_str());
      return 1;
    }
    vellumo::EnvelopeBuilder builder;
    builder.Add(*samples);
    const vellumo::SoundEnvelope envelope = builder.Finish();
    std::vector<std::int32_t> truth;
    for (const std::string& line : Lines(dir + "/starts.txt")) truth.push_back(std::stoi(line));
    // The rule can be tried otherwise: VELLUMO_SHORTEST_PAUSE_MS, VELLUMO_SHORTEST_SENTENCE_MS.
    vellumo::PauseRule rule;
    if (const char* pause = std::getenv("VELLUMO_SHORTEST_PAUSE_MS"))
      rule.shortestPauseMs = std::atoi(pause);
    if (const char* line = std::getenv("VELLUMO_SHORTEST_SENTENCE_MS"))
      rule.shortestSentenceMs = std::atoi(line);
    const std::vector<vellumo::SpokenSentence> sentences =
        vellumo::FindSpokenSentences(envelope, rule);
    if (std::getenv("VELLUMO_SHOW_STARTS") != nullptr) {
      for (const vellumo::SpokenSentence& s : sentences) std::printf("%d-%d ", s.startMs, s.endMs);
      std::printf("\n");
    }
    std::vector<std::int32_t> found;
    for (const vellumo::SpokenSentence& s : sentences) found.push_back(s.startMs);
    std::vector<std::size_t> lengths;
    for (const std::string& line : Lines(dir + "/lesson.txt")) lengths.push_back(line.size());
    const std::vector<std::int32_t> placed = vellumo::PlaceTextOnRecording(envelope, lengths);
    int placedRight = 0;
    for (std::size_t k = 0; k < truth.size() && k < placed.size(); ++k) {
      if (Near(truth[k], placed[k])) ++placedRight;
    }
    std::printf("%s found=%d/%zu false=%d sentences=%zu placed=%d/%zu\n", dir.c_str(),
                TrueStartsFound(truth, found), truth.size(), FalseStarts(truth, found),
                found.size(), placedRight, truth.size());
  }
  return 0;
}
