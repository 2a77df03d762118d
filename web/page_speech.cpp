#include "web/page_speech.h"

#include <emscripten.h>

#include <string>

// clang-format off
// The engine's module is the page's `speech` object: an aligner is its number there, 0 for none.
EM_JS(int, JsNewAligner, (), {
  return Module.page.speech.newAligner();
});
EM_JS(void, JsFreeAligner, (int aligner), {
  Module.page.speech.freeAligner(aligner);
});
EM_JS(void, JsAlign, (int aligner, const float* samples, int count, const char* words, int length,
                      int how, double* heard, int wordCount), {
  const found = Module.page.speech.align(aligner, HEAPF32.subarray(samples >> 2, (samples >> 2) + count),
                                         UTF8ToString(words, length), how, wordCount);
  HEAPF64.set(found, heard >> 3);
});
// clang-format on

namespace vellumo::web {
namespace {

class PageAligner : public WordAligner {
 public:
  explicit PageAligner(int number) : number_(number) {}
  ~PageAligner() override { JsFreeAligner(number_); }
  PageAligner(const PageAligner&) = delete;
  PageAligner& operator=(const PageAligner&) = delete;

  std::vector<HeardWord> Align(std::span<const float> samples, std::span<const std::string> words,
                               AlignmentEnd end) override {
    return Heard(samples, words, end == AlignmentEnd::kAnyWord ? kPiece : kWhole);
  }
  std::vector<HeardWord> Judge(std::span<const float> samples,
                               std::span<const std::string> words) override {
    return Heard(samples, words, kTake);
  }

 private:
  // What the engine's module is asked: the words of a whole stretch, of a piece of a longer one,
  // or of a take, judged.
  enum How { kWhole = 0, kPiece = 1, kTake = 2 };

  std::vector<HeardWord> Heard(std::span<const float> samples, std::span<const std::string> words,
                               How how) {
    std::vector<HeardWord> heard(words.size());
    if (words.empty() || samples.empty()) return heard;
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : "\n") + word;
    std::vector<double> found(words.size() * 5);
    JsAlign(number_, samples.data(), static_cast<int>(samples.size()), list.data(),
            static_cast<int>(list.size()), how, found.data(), static_cast<int>(words.size()));
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const double* word = &found[5 * i];
      heard[i] = {static_cast<std::int32_t>(word[0]), static_cast<std::int32_t>(word[1]), word[2],
                  word[3], word[4] != 0};
    }
    return heard;
  }

  int number_;
};

}  // namespace

std::unique_ptr<WordAligner> PageSpeechEngine::NewAligner() {
  if (!ready_) return nullptr;
  const int number = JsNewAligner();
  if (number == 0) return nullptr;
  return std::make_unique<PageAligner>(number);
}

}  // namespace vellumo::web
