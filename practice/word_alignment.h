// A recording's words found as its sound arrives, a piece at a time (a decoding's pieces, on its
// thread), keeping only the sound still to be aligned: an hour's recording is never held whole.
//
// TimedLineWords: lines whose starts the lesson text gives; each line's words are looked for
// from the start of the line before it to the end of the line after it, where they run on.
// TextWords: a text without times; its words are followed through the recording a stretch at a
// time, each stretch starting where the words found in the one before ended, so speech without a
// pause between sentences is placed as well as speech with; each line so placed is then looked at
// as a timed line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lesson/speech_engine.h"
#include "lessontext/word_tags.h"
#include "practice/caption_words.h"

namespace vellumo {

// The aligner of the thread that finds words, made when it first needs one (a decoding's thread
// is known only once its first piece comes); nullptr when the model cannot be loaded, or is not
// there yet.
class AlignerOnFirstUse {
 public:
  // `forTakes`: an aligner for learners' takes (SpeechEngine::NewTakeAligner).
  explicit AlignerOnFirstUse(SpeechEngine& engine, bool forTakes = false)
      : engine_(engine), forTakes_(forTakes) {}
  WordAligner* Get() {
    if (!aligner_ && !failed_ && engine_.Ready()) {
      aligner_ = forTakes_ ? engine_.NewTakeAligner() : engine_.NewAligner();
      failed_ = !aligner_;
    }
    return aligner_.get();
  }
  void Release() { aligner_.reset(); }

 private:
  SpeechEngine& engine_;
  bool forTakes_;
  std::unique_ptr<WordAligner> aligner_;
  bool failed_ = false;
};

// Samples from a point of the recording on, dropped from the front as they are no longer needed.
class SoundWindow {
 public:
  void Add(std::span<const float> samples) {
    samples_.insert(samples_.end(), samples.begin(), samples.end());
  }
  std::int64_t EndSample() const { return first_ + static_cast<std::int64_t>(samples_.size()); }
  // [from, to) of the recording, clamped to what is held.
  std::span<const float> Between(std::int64_t from, std::int64_t to) const;
  void DropBefore(std::int64_t sample);

 private:
  std::int64_t first_ = 0;  // the recording's sample that samples_[0] is
  std::vector<float> samples_;
};

class TimedLineWords {
 public:
  struct Line {
    std::int32_t fromMs = 0;  // its start
    std::int32_t toMs = -1;   // where the line after it starts; -1: the next line's start, or the
                              // end of the recording for the last line
    std::vector<std::string> words;
  };

  // No line is looked for further than this from its start: a recording that goes on long after
  // its last line (or a line whose next one is far later) is not held, nor aligned, whole.
  static constexpr std::int32_t kLongestLineMs = 120000;

  // `lines` in order of their starts; more may follow with AddLines until NoMoreLines.
  TimedLineWords(WordAligner& aligner, std::vector<Line> lines, bool moreLines = false);
  // The next piece of the recording; each line it completes is aligned.
  void Add(std::span<const float> samples);
  void AddLines(std::vector<Line> lines);
  void NoMoreLines();
  // The recording ended: the lines left are aligned on what there is.
  void Finish();
  std::size_t LinesDone() const { return next_; }
  // Line i's words, times from the start of the recording (empty until it is done).
  const std::vector<std::vector<HeardWord>>& Words() const { return words_; }

 private:
  // Aligns the lines whose sound is all there.
  void AlignReady(bool recordingEnded);
  void AlignLine(std::size_t line, std::int64_t endSample);
  // Where line `line` ends, in ms (at most kLongestLineMs after its start); -2 while that is not
  // known.
  std::int32_t EndMs(std::size_t line) const;
  // Whether the line after `line` starts where it ends.
  bool FollowsOn(std::size_t line) const;
  // Where the sound a line is looked in ends: the end of the line after it when it follows on,
  // else its own; -2 while that is not known yet.
  std::int64_t ContextEndSample(std::size_t line) const;

  WordAligner& aligner_;
  std::vector<Line> lines_;
  bool moreLines_;
  std::vector<std::vector<HeardWord>> words_;
  SoundWindow window_;
  std::size_t next_ = 0;
};

class TextWords {
 public:
  static constexpr std::int32_t kStretchMs = 30000;
  // Words found this close to a stretch's end may be cut off by it: they are looked for again at
  // the start of the next.
  static constexpr std::int32_t kUnsureEndMs = 6000;

  // Each line's words, in the order spoken.
  TextWords(WordAligner& aligner, std::vector<std::vector<std::string>> lines);
  void Add(std::span<const float> samples);
  void Finish();
  // Each line's start (after Finish).
  const std::vector<std::int32_t>& LineStarts() const { return starts_; }
  // Each line's words, times from the start of the recording (after Finish); none for a line
  // without words.
  const std::vector<std::vector<HeardWord>>& Words() const { return lineHeard_; }

 private:
  // Follows the words from `from_` on; `last`: the recording ends where the window does.
  void AlignStretch(bool last);
  // The lines whose words have all been followed, placed, to be looked at closely: followed over
  // a long stretch, a word's time is less exact than looked for around its line.
  void PlaceLinesFollowed(bool all);

  WordAligner& aligner_;
  std::vector<std::string> words_;
  std::vector<std::size_t> wordsPerLine_;
  std::vector<std::vector<std::string>> lineWords_;
  std::vector<HeardWord> heard_;
  std::vector<std::int32_t> starts_;
  std::vector<std::vector<HeardWord>> lineHeard_;
  TimedLineWords lines_;              // the lines with words, looked at closely
  std::vector<std::size_t> closely_;  // the text's line of each of them
  SoundWindow window_;
  std::int64_t from_ = 0;  // the sample the next stretch starts at
  std::size_t next_ = 0;   // the next word to follow
};

// A TimedLineWords or TextWords fed a decoding's pieces on the decoding's thread, its aligner
// made with the first piece; Finish, once the last piece is in (on any one thread), gives it
// done, or nullptr when the model could not be loaded.
template <class Finder, class Lines>
class FoundAsSoundComes {
 public:
  FoundAsSoundComes(SpeechEngine& engine, Lines lines)
      : aligner_(engine), lines_(std::move(lines)) {}
  void Add(std::span<const float> samples) {
    if (!found_) {
      WordAligner* aligner = aligner_.Get();
      if (aligner == nullptr) return;
      found_.emplace(*aligner, std::move(lines_));
    }
    found_->Add(samples);
  }
  const Finder* Finish() {
    if (!found_) return nullptr;
    found_->Finish();
    aligner_.Release();  // the model's memory, given back
    return &*found_;
  }

 private:
  AlignerOnFirstUse aligner_;
  Lines lines_;
  std::optional<Finder> found_;
};
using TimedLinesFound = FoundAsSoundComes<TimedLineWords, std::vector<TimedLineWords::Line>>;
using TextFound = FoundAsSoundComes<TextWords, std::vector<std::vector<std::string>>>;

// When each of a caption's words is spoken, at its place in the caption, from `heard` (one for
// each word said for them, in order): a word not found goes with the one before it; after the
// last word found, two closing starts (where it ends, and at the caption's end) light nothing
// once it has been said. Empty when none was found.
std::vector<WordStart> CaptionWordStarts(const std::vector<CaptionWord>& words,
                                         std::span<const HeardWord> heard, std::size_t captionSize);

// Where each line of a text starts, from its words found (`wordsPerLine[i]` of them for line i,
// in the order of `heard`): its first word found; a line none of whose words were found gets a
// start between its neighbours'; a line without words (a translation) the start of the one before.
std::vector<std::int32_t> LineStartsOfWords(std::span<const HeardWord> heard,
                                            std::span<const std::size_t> wordsPerLine);

}  // namespace vellumo
