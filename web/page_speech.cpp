/*
 * Lets the program use a speech engine that runs in a separate module of the page. Once the engine
 * is ready, it hands out aligners, each owning one numbered aligner over there. An alignment sends
 * samples and words across in one call and gets back six numbers a word in a buffer made here. A
 * judged take needs a second call, for the sounds as text, which must follow its own alignment
 * because the module answers for the words last judged.
 */
#include "web/page_speech.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

// clang-format off
// The engine's module is the page's `speech` object: an aligner is its number there, 0 for none.
EM_JS(int, JsNewAligner, (int forTakes), {
  return Module.page.speech.newAligner(forTakes !== 0);
});
// `aligner` is a number from JsNewAligner other than 0; PageAligner gives it back once, in its
// destructor.
EM_JS(void, JsFreeAligner, (int aligner), {
  Module.page.speech.freeAligner(aligner);
});
// Addresses count bytes while the heap views count elements, hence the shifts: a float at address
// 4096 is HEAPF32[1024], a double there HEAPF64[512]. The samples are a view of this module's
// memory, good for the length of the call. `found` must hold no more than the 6 * wordCount
// numbers that `heard` has room for.
EM_JS(void, JsAlign, (int aligner, const float* samples, int count, const char* words, int length,
                      int how, double* heard, int wordCount), {
  const found = Module.page.speech.align(aligner, HEAPF32.subarray(samples >> 2, (samples >> 2) + count),
                                         UTF8ToString(words, length), how, wordCount);
  HEAPF64.set(found, heard >> 3);
});
// The sounds of the words last judged, as malloc'd, zero-ended UTF-8.
EM_JS(char*, JsSoundsText, (), {
  const text = Module.page.speech.sounds();
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});
// clang-format on

namespace vellumo::web {
namespace {

// Copies the script's block into a string and frees it, so that no caller has to.
std::string JsSounds() {
  char* text = JsSoundsText();
  std::string sounds(text);
  std::free(text);
  return sounds;
}

// Owns the engine's aligner `number_`; a copy would free it twice, so copying is deleted.
class PageAligner : public WordAligner {
 public:
  explicit PageAligner(int number) : number_(number) {}
  ~PageAligner() override { JsFreeAligner(number_); }
  PageAligner(const PageAligner&) = delete;
  PageAligner& operator=(const PageAligner&) = delete;

  std::vector<HeardWord> Align(std::span<const float> samples, std::span<const std::string> words,
                               AlignmentEnd end) override {
    std::vector<HeardWord> heard;
    for (const JudgedWord& word :
         Heard(samples, words, end == AlignmentEnd::kAnyWord ? kPiece : kWhole)) {
      heard.push_back(word.heard);
    }
    return heard;
  }
  std::vector<JudgedWord> Judge(std::span<const float> samples,
                                std::span<const std::string> words) override {
    std::vector<JudgedWord> judged = Heard(samples, words, kTake);
    // A line a word: its sounds, "|", what its slipped sound was said as.
    const std::string sounds = JsSounds();
    // `from` is where the next word's line starts. With "abc|d" as the line, the bar is at 3:
    // "abc" becomes the sounds and "d" what was said, if the word has a slip. The min calls turn
    // "not found" into the end of the text, so a missing bar or missing last lines leave empty
    // parts.
    std::size_t from = 0;
    for (JudgedWord& word : judged) {
      const std::size_t end = std::min(sounds.find('\n', from), sounds.size());
      const std::string_view line = std::string_view(sounds).substr(from, end - from);
      const std::size_t bar = std::min(line.find('|'), line.size());
      word.sounds = std::string(line.substr(0, bar));
      if (word.slip.Some() && bar < line.size()) word.slip.said = std::string(line.substr(bar + 1));
      from = std::min(end + 1, sounds.size());
    }
    return judged;
  }

 private:
  // What the engine's module is asked: the words of a whole stretch, of a piece of a longer one,
  // or of a take, judged.
  enum How { kWhole = 0, kPiece = 1, kTake = 2 };

  std::vector<JudgedWord> Heard(std::span<const float> samples, std::span<const std::string> words,
                                How how) {
    // One entry a word even when nothing is asked, so that results match `words` by index.
    std::vector<JudgedWord> heard(words.size());
    if (words.empty() || samples.empty()) return heard;
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : "\n") + word;
    // Six numbers a word, the layout the script fills: the second word's start at found[6].
    std::vector<double> found(words.size() * 6);
    JsAlign(number_, samples.data(), static_cast<int>(samples.size()), list.data(),
            static_cast<int>(list.size()), how, found.data(), static_cast<int>(words.size()));
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const double* word = &found[6 * i];
      heard[i].heard = {static_cast<std::int32_t>(word[0]), static_cast<std::int32_t>(word[1]),
                        word[2], word[3]};
      heard[i].otherFits = word[4] != 0;
      heard[i].slip.at = static_cast<int>(word[5]);
    }
    return heard;
  }

  int number_;
};

}  // namespace

std::unique_ptr<WordAligner> PageSpeechEngine::NewAligner() {
  return NewAlignerFor(false);
}

std::unique_ptr<WordAligner> PageSpeechEngine::NewTakeAligner() {
  return NewAlignerFor(true);
}

std::unique_ptr<WordAligner> PageSpeechEngine::NewAlignerFor(bool takes) {
  if (!ready_) return nullptr;
  const int number = JsNewAligner(takes ? 1 : 0);
  // 0 is the script's "none", so a PageAligner never holds it.
  if (number == 0) return nullptr;
  return std::make_unique<PageAligner>(number);
}

}  // namespace vellumo::web
