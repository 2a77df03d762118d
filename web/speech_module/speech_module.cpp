// The speech engine as a module of its own, which the page fetches with the model once a lesson is
// shown, so that the page's first code stays small. The page calls it for the program's module:
// aligners by number (their address), samples and words copied into this module's memory.
#include <emscripten.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "speech/sphinx_engine.h"

namespace {
// Kept for vellumo_speech_sounds, which the page calls right after an alignment.
std::string judgedSounds;
}  // namespace

extern "C" {

// A new aligner over the model in `folder` of this module's file system, for learners' takes when
// `forTakes`; 0 when it cannot load.
EMSCRIPTEN_KEEPALIVE vellumo::WordAligner* vellumo_speech_new_aligner(const char* folder,
                                                                      int forTakes) {
  vellumo::SphinxSpeechEngine engine(folder);
  return (forTakes != 0 ? engine.NewTakeAligner() : engine.NewAligner()).release();
}

EMSCRIPTEN_KEEPALIVE void vellumo_speech_free_aligner(vellumo::WordAligner* aligner) {
  delete aligner;
}

// Aligns `words` (one a line) in `samples`, or judges a take of them (`how` 2; 1 and 0 align as
// kAnyWord and kLastWord); `heard` gets six numbers a word: its start and end in ms (-1 when not
// found), its match, its fit, 1 where something else fits better (0 when not judged) and the
// place of its sound said otherwise (-1: none).
EMSCRIPTEN_KEEPALIVE void vellumo_speech_align(vellumo::WordAligner* aligner, const float* samples,
                                               int count, const char* words, int how,
                                               double* heard) {
  std::vector<std::string> list;
  std::string_view rest(words);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    list.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const std::span<const float> sound(samples, static_cast<std::size_t>(count));
  std::vector<vellumo::JudgedWord> found;
  if (how == 2) {
    found = aligner->Judge(sound, list);
  } else {
    for (const vellumo::HeardWord& word : aligner->Align(
             sound, list,
             how == 1 ? vellumo::AlignmentEnd::kAnyWord : vellumo::AlignmentEnd::kLastWord)) {
      found.push_back({word, false, {}, {}});
    }
  }
  judgedSounds.clear();
  for (std::size_t i = 0; i < found.size(); ++i) {
    heard[6 * i] = found[i].heard.startMs;
    heard[6 * i + 1] = found[i].heard.endMs;
    heard[6 * i + 2] = found[i].heard.match;
    heard[6 * i + 3] = found[i].heard.fit;
    heard[6 * i + 4] = found[i].otherFits ? 1 : 0;
    heard[6 * i + 5] = found[i].slip.at;
    judgedSounds += found[i].sounds + "|" + found[i].slip.said + "\n";
  }
}

// The sounds of the words last aligned or judged, a line each: "TH IH NG K|S" (the word's sounds,
// and what its slipped sound was said as).
EMSCRIPTEN_KEEPALIVE const char* vellumo_speech_sounds() {
  return judgedSounds.c_str();
}

}  // extern "C"

int main() {
  return 0;
}
