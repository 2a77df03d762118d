// A speech engine for tests that knows where each word of the recording lies: the recording's
// samples hold their own index, so the aligner knows which stretch of it it is given, and finds
// there, in order, the words of `truth` that lie wholly inside it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lesson/sound_decoder.h"
#include "lesson/speech_engine.h"

namespace vellumo {

struct TruthWord {
  std::string word;
  std::int32_t startMs;
  std::int32_t endMs;
};

class KnowingAligner final : public WordAligner {
 public:
  explicit KnowingAligner(std::vector<TruthWord> truth) : truth_(std::move(truth)) {}
  std::vector<HeardWord> Align(std::span<const float> samples, std::span<const std::string> words,
                               AlignmentEnd end) override {
    calls.push_back({samples.empty() ? -1 : static_cast<std::int32_t>(samples.front()) / 16,
                     static_cast<std::int32_t>(samples.size()) / 16, words.size(), end});
    std::vector<HeardWord> heard(words.size());
    if (samples.empty()) return heard;
    const std::int32_t fromMs = static_cast<std::int32_t>(samples.front()) / 16;
    const std::int32_t toMs = fromMs + static_cast<std::int32_t>(samples.size()) / 16;
    std::size_t next = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t t = next; t < truth_.size(); ++t) {
        if (truth_[t].word == words[i] && truth_[t].startMs >= fromMs && truth_[t].endMs <= toMs) {
          heard[i] = {truth_[t].startMs - fromMs, truth_[t].endMs - fromMs, 1.0};
          next = t + 1;
          break;
        }
      }
    }
    return heard;
  }
  struct Call {
    std::int32_t fromMs;
    std::int32_t lengthMs;
    std::size_t words;
    AlignmentEnd end;
  };
  std::vector<Call> calls;

 private:
  std::vector<TruthWord> truth_;
};

inline std::vector<float> IndexedSamples(std::int32_t ms) {
  std::vector<float> samples(static_cast<std::size_t>(std::int64_t{ms} * kDecodedSoundRate / 1000));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
  return samples;
}

class KnowingEngine final : public SpeechEngine {
 public:
  explicit KnowingEngine(std::vector<TruthWord> truth) : truth_(std::move(truth)) {}
  std::unique_ptr<WordAligner> NewAligner() override {
    return ready ? std::make_unique<KnowingAligner>(truth_) : nullptr;
  }
  bool Ready() const override { return ready; }

  bool ready = true;  // false: its model has not come yet

 private:
  std::vector<TruthWord> truth_;
};

}  // namespace vellumo
