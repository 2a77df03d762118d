// Takes rated word by word, for bench/take_words.sh and bench/take_word_flags.py: each TAKE.wav
// against the line SENTENCE as SPEAKER.wav says it, one line each: "score weakest flagged words
// ms" (the weakest word's place among the line's words, -1 for none; how many of its words were
// rated unclear or missing, of how many; the CPU time of rating it, the speaker's line included;
// the weakest word's sound said otherwise, "at:said", or "-"),
// as shadowing scores a take.
//   vellumo_take_words SPEAKER.wav "SENTENCE" TAKE.wav...
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/caption_words.h"
#include "practice/speech_features.h"
#include "practice/take_score.h"
#include "practice/take_words.h"
#include "speech/sphinx_engine.h"
#include "tests/support/wave_file.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vellumo_take_words SPEAKER.wav SENTENCE TAKE.wav...\n");
    return 2;
  }
  const std::string model = vellumo::SphinxSpeechEngine::ModelFolder("");
  vellumo::SphinxSpeechEngine engine(model);
  const std::unique_ptr<vellumo::WordAligner> aligner = engine.NewTakeAligner();
  const std::optional<std::vector<float>> speaker = vellumo::ReadWaveSamples(argv[1]);
  if (!aligner || !speaker) {
    std::fprintf(stderr, "no speech model, or %s is not a 16 kHz 16-bit WAV\n", argv[1]);
    return 1;
  }
  const std::vector<vellumo::SpeechFrame> line = vellumo::SpeechFrames(*speaker);
  const std::vector<vellumo::CaptionWord> words = vellumo::EnglishWordsOf(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::optional<std::vector<float>> take = vellumo::ReadWaveSamples(argv[i]);
    if (!take) {
      std::fprintf(stderr, "%s: not a 16 kHz 16-bit WAV\n", argv[i]);
      return 1;
    }
    const std::clock_t start = std::clock();
    const vellumo::TakeScore heard = vellumo::ScoreTake(line, vellumo::SpeechFrames(*take));
    if (heard.remark == vellumo::TakeScore::Remark::kNothingHeard) {
      std::printf("0 -1 %zu %zu 0 -\n", words.size(), words.size());
      continue;
    }
    const std::vector<std::string> spoken = vellumo::SpokenWordsOf(words);
    const vellumo::TakeWords rated =
        vellumo::RateTakeWords(words, aligner->Judge(*take, spoken),
                               aligner->Align(*speaker, spoken, vellumo::AlignmentEnd::kLastWord));
    const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const auto flagged = std::count_if(rated.words.begin(), rated.words.end(), [](const auto& w) {
      return w.kind != vellumo::RatedWord::Kind::kSaid;
    });
    // The sound said otherwise in the weakest word: "at:said" ("0:S", "3:" for one left out), or
    // "-".
    std::string slip = "-";
    if (rated.weakest && rated.words[*rated.weakest].slip.Some()) {
      const vellumo::SoundSlip& said = rated.words[*rated.weakest].slip;
      slip = std::to_string(said.at) + ":" + said.said;
    }
    std::printf("%d %d %td %zu %.1f %s\n", rated.score,
                rated.weakest ? static_cast<int>(*rated.weakest) : -1, flagged, rated.words.size(),
                ms, slip.c_str());
  }
  return 0;
}
