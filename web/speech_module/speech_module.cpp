// The speech engine as a module of its own, which the page fetches with the model once a lesson is
// shown, so that the page's first code stays small. The page calls it for the program's module:
// aligners by number (their address), samples and words copied into this module's memory.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "speech/sphinx_engine.h"

extern "C" {

// A new aligner over the model in `folder` of this module's file system; 0 when it cannot load.
EMSCRIPTEN_KEEPALIVE vellumo::WordAligner* vellumo_speech_new_aligner(const char* folder) {
  return vellumo::SphinxSpeechEngine(folder).NewAligner().release();
}

EMSCRIPTEN_KEEPALIVE void vellumo_speech_free_aligner(vellumo::WordAligner* aligner) {
  delete aligner;
}

// Aligns `words` (one a line) in `samples`; `heard` gets three numbers a word: its start and end
// in ms (-1 when not found) and its match.
EMSCRIPTEN_KEEPALIVE void vellumo_speech_align(vellumo::WordAligner* aligner, const float* samples,
                                               int count, const char* words, int anyWord,
                                               double* heard) {
  std::vector<std::string> list;
  std::string_view rest(words);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    list.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const std::vector<vellumo::HeardWord> found = aligner->Align(
      {samples, static_cast<std::size_t>(count)}, list,
      anyWord != 0 ? vellumo::AlignmentEnd::kAnyWord : vellumo::AlignmentEnd::kLastWord);
  for (std::size_t i = 0; i < found.size(); ++i) {
    heard[3 * i] = found[i].startMs;
    heard[3 * i + 1] = found[i].endMs;
    heard[3 * i + 2] = found[i].match;
  }
}

}  // extern "C"

int main() {
  return 0;
}
