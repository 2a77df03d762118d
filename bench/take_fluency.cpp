// Fluency of takes, for bench/take_fluency.sh: each TAKE.wav against the line SENTENCE as
// SPEAKER.wav says it, aligned and rated as shadowing does, one line each:
// "wordsPerMinute speakerWordsPerMinute pauses longestPauseMs"; with --words first, each
// word's times in the take and in the speaker's line after it.
//   vellumo_take_fluency [--words] SPEAKER.wav "SENTENCE" TAKE.wav...
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/caption_words.h"
#include "practice/take_fluency.h"
#include "practice/take_words.h"
#include "speech/sphinx_engine.h"
#include "tests/support/wave_file.h"

int main(int argc, char** argv) {
  const bool listWords = argc > 1 && std::strcmp(argv[1], "--words") == 0;
  if (listWords) {
    --argc;
    ++argv;
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: vellumo_take_fluency [--words] SPEAKER.wav SENTENCE TAKE.wav...\n");
    return 2;
  }
  vellumo::SphinxSpeechEngine engine(vellumo::SphinxSpeechEngine::ModelFolder(""));
  const std::unique_ptr<vellumo::WordAligner> aligner = engine.NewTakeAligner();
  const std::optional<std::vector<float>> speaker = vellumo::ReadWaveSamples(argv[1]);
  if (!aligner || !speaker) {
    std::fprintf(stderr, "no speech model, or %s is not a 16 kHz 16-bit WAV\n", argv[1]);
    return 1;
  }
  const std::vector<vellumo::CaptionWord> words = vellumo::EnglishWordsOf(argv[2]);
  const std::vector<std::string> spoken = vellumo::SpokenWordsOf(words);
  const std::vector<vellumo::HeardWord> line =
      aligner->Align(*speaker, spoken, vellumo::AlignmentEnd::kLastWord);
  for (int i = 3; i < argc; ++i) {
    const std::optional<std::vector<float>> take = vellumo::ReadWaveSamples(argv[i]);
    if (!take) {
      std::fprintf(stderr, "%s: not a 16 kHz 16-bit WAV\n", argv[i]);
      return 1;
    }
    const vellumo::TakeWords rated =
        vellumo::RateTakeWords(words, aligner->Judge(*take, spoken), line);
    const vellumo::TakeFluency fluency = vellumo::FluencyOf(rated, *take);
    if (listWords) {
      for (std::size_t w = 0; w < rated.words.size(); ++w) {
        const vellumo::RatedWord& word = rated.words[w];
        std::printf("# %zu %s %d %d %d %d\n", w, std::string(argv[2] + word.at, word.size).c_str(),
                    word.take.startMs, word.take.endMs, word.speaker.startMs, word.speaker.endMs);
      }
    }
    std::int32_t longest = 0;
    for (const vellumo::TakeFluency::Pause& pause : fluency.pauses)
      longest = std::max(longest, pause.ms);
    std::printf("%d %d %zu %d\n", fluency.wordsPerMinute, fluency.speakerWordsPerMinute,
                fluency.pauses.size(), longest);
  }
  return 0;
}
