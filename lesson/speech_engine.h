// What the learner's tools need of a speech engine: where each of a text's words lies in a stretch
// of speech, and how well what was said there matches it. Behind it, an acoustic model of English
// trained on many speakers, so that the answer is about the words, not about whose voice it is.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vellumo {

// One of a word's sounds said otherwise: the sound at `at` of its pronunciation said as `said`
// (an ARPAbet phone such as "S"), or left out (`said` ""); `at` the pronunciation's length: `said`
// added after its end.
struct SoundSlip {
  int at = -1;  // -1: none
  std::string said;
  bool Some() const { return at >= 0; }
  friend bool operator==(const SoundSlip&, const SoundSlip&) = default;
};

// A word found in the sound: [startMs, endMs) from the start of the samples aligned.
struct HeardWord {
  std::int32_t startMs = -1;  // -1: the word was not found (passed over, or after where it ended)
  std::int32_t endMs = -1;
  // How well the sound there matches the word, 0 (not at all) to 1 (as well as the best the model
  // knows for that sound).
  double match = 0;
  // The sound's fit to the word per 10 ms against the best sound the model knows at each moment
  // there: 0 is as good as the model knows, lower is worse.
  double fit = 0;

  bool Found() const { return startMs >= 0; }
  friend bool operator==(const HeardWord&, const HeardWord&) = default;
};

// A word of a learner's take, found and judged against what else the sound there could be.
struct JudgedWord {
  HeardWord heard;
  // Whether a free run of the language's sounds fits the word's stretch clearly better than the
  // word does: what was said there sounds like something else.
  bool otherFits = false;
  // The word's sounds as the engine knows them (ARPAbet phones separated by blanks, "TH IH NG
  // K"), and one of them said otherwise where that clearly fits better than the word as it
  // should sound.
  std::string sounds;
  SoundSlip slip;
};

// Where an alignment may end.
enum class AlignmentEnd {
  kLastWord,  // the sound holds all the words: the last one ends it
  kAnyWord,   // the sound may end before the words do (a piece of a longer recording)
};

// One thread's use of the engine: an aligner keeps the model's state between calls, so it is
// made once for many alignments and used by one thread at a time.
class WordAligner {
 public:
  virtual ~WordAligner() = default;
  // Where each of `words` (lower-case English spellings, in the order spoken) lies in `samples`
  // (mono, kDecodedSoundRate, -1 to 1), one answer per word. A word may be passed over where the
  // sound does not have it; with kAnyWord the words after the sound's end are not found.
  virtual std::vector<HeardWord> Align(std::span<const float> samples,
                                       std::span<const std::string> words, AlignmentEnd end) = 0;
  // A learner's take of `words` aligned as with kAnyWord, each word also judged against what
  // else the sound there could be; an engine that cannot judge only aligns.
  virtual std::vector<JudgedWord> Judge(std::span<const float> samples,
                                        std::span<const std::string> words) {
    std::vector<JudgedWord> judged;
    for (const HeardWord& word : Align(samples, words, AlignmentEnd::kAnyWord))
      judged.push_back({word, false, {}, {}});
    return judged;
  }
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Whether the model is there to align with now. One that comes later (a web page fetches it) is
  // not until then: the tools do without words meanwhile, as with no engine, and find them once
  // it is.
  virtual bool Ready() const { return true; }
  // A new aligner, for the calling thread; nullptr when the model cannot be loaded.
  virtual std::unique_ptr<WordAligner> NewAligner() = 0;
  // A new aligner for learners' takes, whose voices lie higher than most of those the model
  // learnt from (children's above all): an engine that can hears them with their frequencies
  // scaled down to the model's.
  virtual std::unique_ptr<WordAligner> NewTakeAligner() { return NewAligner(); }
};

}  // namespace vellumo
