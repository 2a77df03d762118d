/*
 * Lets the learner say a line after the speaker and scores the attempt. Toggle picks a line,
 * checks the microphone and has the host play it; LineHeld then records a take of fixed length,
 * ScoreWhenReady compares it with the decoded sound of the line, and Scored keeps, draws, marks
 * and plays it. The stage goes from listening through recording and scoring to reviewing, and
 * LineStarted brings it back to listening. Asynchronous answers are matched by takeCount_: raising
 * it makes the microphone pieces and scores still on their way stale, so whatever abandons a take
 * must raise it.
 */
#include "app/shadowing_desk.h"

#include <algorithm>

#include "practice/ima_adpcm.h"
#include "practice/languages.h"
#include "practice/remembered.h"
#include "practice/shadow_picture.h"
#include "practice/word_check.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

// A line without an end of its own (the last one) is taken as this long.
constexpr std::int32_t kUnendedLineMs = 6000;

}  // namespace

// Without an engine aligner_ stays null, and takes are then scored by comparing sounds alone, with
// no words rated, marked or stepped through.
ShadowingDesk::ShadowingDesk(PracticeHost& host, ShadowingPorts ports, ReadingWindowForm& reading,
                             const LessonTimeline& timeline, const BoardLines& lines)
    : host_(host),
      ports_(ports),
      reading_(reading),
      timeline_(timeline),
      lines_(lines),
      lineSound_(ports.lineDecoder),
      aligner_(ports.engine != nullptr ? std::make_shared<SharedAligner>(*ports.engine) : nullptr) {
}

namespace {

// A kind without a case of its own is coloured as missing.
Colour ColourOf(RatedWord::Kind kind) {
  switch (kind) {
    case RatedWord::Kind::kSaid:
      return kTakeSaidColour;
    case RatedWord::Kind::kUnclear:
      return kTakeUnclearColour;
    default:
      return kTakeMissingColour;
  }
}

}  // namespace

// Lines count from 1, and the range test must come first because the line then indexes the
// captions. Headers, Chinese lines and lines without a Latin word are not practised.
bool ShadowingDesk::IsLineToShadow(std::int32_t line) const {
  if (line < 1 || line > lines_.SubtitleObjects.size() || timeline_.IsHeader(line)) return false;
  const std::string_view text = lines_.SubtitleObjects[line].caption;
  return !IsChineseText(text) && HasLatinWord(text);
}

std::int32_t ShadowingDesk::LineToShadowIn(std::int32_t line) const {
  const std::int32_t sentence = timeline_.SentenceOf(line);
  const std::int32_t last = timeline_.SentenceLastLine(sentence);
  for (std::int32_t candidate = timeline_.SentenceLine(sentence);
       candidate != 0 && candidate <= last; ++candidate) {
    if (IsLineToShadow(candidate)) return candidate;
  }
  return 0;
}

// Searches from the line's own sentence onwards, so the line found may lie before `line` within
// that sentence. A line before the first sentence counts as in sentence 1; 0 means nothing is left
// to practise up to the end.
std::int32_t ShadowingDesk::LineToShadowFrom(std::int32_t line) const {
  for (std::int32_t sentence = std::max(1, timeline_.SentenceOf(line));
       sentence <= timeline_.SentenceCount(); ++sentence) {
    if (const std::int32_t found = LineToShadowIn(timeline_.SentenceLine(sentence))) return found;
  }
  return 0;
}

// Made from the caption and not the number, so that the kept list can be tied to what a line says.
// A number outside the lesson gives "-".
std::string ShadowingDesk::LineKey(std::int32_t line) const {
  if (line < 1 || line > lines_.SubtitleObjects.size()) return "-";
  return LessonKey(lines_.SubtitleObjects[line].caption);
}

std::string ShadowingDesk::TakesFolder() const {
  return "takes/" + lessonKey_ + "/";
}

// Gives the path the take's sound is kept under, or an empty string when no take list has been
// read, no lesson is open or the line has no takes.
std::string ShadowingDesk::BestTakeName() const {
  if (!takes_ || lessonKey_.empty()) return {};
  const std::optional<KeptTake> best = takes_->Best(line_);
  return best ? TakesFolder() + ShadowTakes::FileName(*best) : std::string();
}

// Replaces the list in memory with the open lesson's. With no data store, no lesson key or nothing
// kept, it starts an empty list, so takes_ is set afterwards in every case. The keys come from the
// current captions, so the lesson's lines must be in place first.
void ShadowingDesk::ReadTakes() {
  const std::optional<std::string> kept = ports_.data != nullptr && !lessonKey_.empty()
                                              ? ports_.data->ReadKept(TakesFolder() + "takes.txt")
                                              : std::nullopt;
  takes_.emplace(kept.value_or(""), [this](std::int32_t line) { return LineKey(line); });
}

void ShadowingDesk::KeepTakeList() {
  if (ports_.data == nullptr || lessonKey_.empty() || !takes_) return;
  ports_.data->Keep(TakesFolder() + "takes.txt",
                    takes_->ListBytes([this](std::int32_t line) { return LineKey(line); }));
}

// Returns false when the mode could not start, and nothing has been changed then but the caption.
// Since it refuses to start without a microphone, code that runs while on_ is true uses that port
// without testing it.
bool ShadowingDesk::Toggle() {
  if (on_) {
    TurnOff();
    reading_.window.setCaption(reading_window::kTipsCaption);
    return true;
  }
  if (reading_.shadowing == nullptr) return false;
  if (ports_.microphone == nullptr) {
    reading_.window.setCaption(kNoMicrophoneCaption);
    return false;
  }
  // From the sentence being spoken, or the next one to say after the speaker.
  const std::int32_t first = LineToShadowFrom(host_.SentenceLineNow());
  if (first == 0) {
    reading_.window.setCaption(kNoShadowingLinesCaption);
    return false;
  }
  // The state is complete before LayOutAgain, because PlaceView reads on_ and shows the stage and
  // picture.
  on_ = true;
  line_ = first;
  stage_ = Stage::kListening;
  ReadTakes();
  picture_ = {};
  host_.LayOutAgain();
  // The line plays once the microphone is known to hear: without one the mode stays off.
  const std::uint64_t probe = ++takeCount_;
  ports_.microphone->startListening(
      [this, probe](std::span<const float>) {
        // The first piece of sound is proof enough that the microphone works. Its samples are
        // thrown away, and listening stops before the line plays.
        if (probe != takeCount_ || !on_) return;
        ports_.microphone->stopListening();
        host_.PlayLine(line_);
      },
      [this](const std::string& what) { MicrophoneFailed(what); });
  return true;
}

// Works on the current line_, so marks must be cleared before line_ moves on. An empty list is
// sent when `shown` is false or no words were rated.
void ShadowingDesk::MarkLineWords(bool shown) {
  if (line_ < 1 || line_ > lines_.SubtitleBoardIds.size()) return;
  std::vector<TextMark> marks;
  if (shown && words_) {
    for (const RatedWord& word : words_->words) {
      marks.push_back({word.at, word.at + word.size, ColourOf(word.kind)});
    }
  }
  reading_.board.setObjectMarks(lines_.SubtitleBoardIds[line_], std::move(marks));
}

// The count goes up so that a take still being scored is dropped when its result comes. on_ must
// be false before LayOutAgain, or PlaceView would keep the strip visible and set its caption
// again. The callers set their own caption afterwards.
void ShadowingDesk::TurnOff() {
  MarkLineWords(false);
  words_.reset();
  fluency_.reset();
  ++takeCount_;
  on_ = false;
  if (ports_.microphone != nullptr) ports_.microphone->stopListening();
  if (ports_.player != nullptr) ports_.player->stopTake();
  lineSound_.Forget();
  lineSamples_.reset();
  score_.reset();
  host_.LayOutAgain();
}

// Ends the mode from inside, so unlike Toggle it has to tell the host. A failure reported after
// the mode is off changes nothing.
void ShadowingDesk::MicrophoneFailed(const std::string& what) {
  if (!on_) return;
  TurnOff();
  reading_.window.setCaption(std::string(kNoMicrophoneCaption) + "：" + what);
  host_.ModeEnded();
}

// Returns whether the key was taken. The two take keys are taken even when there is nothing to
// play or remove; the word keys only while a take with rated words is being reviewed, so otherwise
// they are left to the caller.
bool ShadowingDesk::OnAction(LearnerAction action) {
  if (action == LearnerAction::kPlayTake) {
    PlayBestTake();
  } else if (action == LearnerAction::kRemoveTakes) {
    RemoveTakes();
  } else if ((action == LearnerAction::kNextWord || action == LearnerAction::kPreviousWord) &&
             on_ && stage_ == Stage::kReviewing && words_) {
    HearWordPair(action == LearnerAction::kNextWord ? 1 : -1);
  } else {
    return false;
  }
  return true;
}

// Drops the line's sound, which belongs to the previous recording, and starts the practice time
// from zero. The take list is read later, by LinesTaken or the next Toggle.
void ShadowingDesk::LessonOpening(const LessonFiles& lesson) {
  lessonKey_ = lesson.key;
  recording_ = lesson.recording;
  spentMs_ = 0;
  lineSound_.Forget();
  lineSamples_.reset();
}

void ShadowingDesk::OnClockTick(int ms) {
  if (on_) spentMs_ += ms;
}

// New lines can give the same number another text, so a take under way is abandoned and the list
// is read again with the new captions. line_ becomes 0 if its number is no longer a line to
// practise.
void ShadowingDesk::LinesTaken() {
  if (!on_) return;
  ++takeCount_;
  ports_.microphone->stopListening();
  ReadTakes();
  stage_ = Stage::kListening;
  score_.reset();
  picture_ = {};
  if (!IsLineToShadow(line_)) line_ = 0;
  Show();
}

// Playing again cuts off a recording or a scoring in progress, and a take being played stops so
// that it doesn't sound over the speaker.
void ShadowingDesk::LineStarted(std::int32_t line) {
  if (!on_) return;
  if (stage_ == Stage::kRecording || stage_ == Stage::kScoring) {
    ++takeCount_;
    ports_.microphone->stopListening();
  }
  if (ports_.player != nullptr) ports_.player->stopTake();
  stage_ = Stage::kListening;
  line = LineToShadowIn(line);
  // Done while line_ is still the old line, whose marks these are. Replaying the same line keeps
  // its decoded sound and last picture; only another line clears them.
  MarkLineWords(false);
  if (line != 0 && line != line_) {
    line_ = line;
    lineSamples_.reset();
    score_.reset();
    words_.reset();
    fluency_.reset();
    picture_ = {};
  }
  Show();
}

// Starts the learner's turn. It is ignored while a take is being recorded or scored, so a repeated
// call can't restart that take.
void ShadowingDesk::LineHeld(std::int32_t held) {
  if (!on_ || stage_ == Stage::kRecording || stage_ == Stage::kScoring) return;
  // The sentence held is said after the speaker by its English line.
  const std::int32_t line = LineToShadowIn(held);
  if (line == 0) return;
  if (line != line_) {
    line_ = line;
    lineSamples_.reset();
  }
  const std::int32_t start = timeline_.SubtitleTimes[line_];
  const std::int32_t end = timeline_.LineEnd(line_).value_or(start + kUnendedLineMs);
  // The learner gets as long as the line took at the speed played, plus the margin: 3000 ms at
  // rate 0.5 gives 6000 ms plus kMarginMs. Rates under 0.25 count as 0.25, which bounds the take
  // at four times the line and rules out dividing by zero.
  const double rate = std::max(0.25, host_.Rate());
  takeLength_ =
      static_cast<std::size_t>(((end - start) / rate + kMarginMs) * kDecodedSoundRate / 1000);
  take_.clear();
  take_.reserve(takeLength_);
  stage_ = Stage::kRecording;
  score_.reset();
  picture_.level = 0;
  // Decoding and recording overlap, and either may finish first. If the take is done first, this
  // callback starts the scoring; otherwise the samples wait for TakeDone. An answer for a line
  // since left is dropped.
  if (!lineSamples_) {
    lineSound_.Want(recording_, start, end,
                    [this, asked = line_](const std::vector<float>& samples) {
                      if (asked != line_) return;
                      lineSamples_ = samples;
                      if (stage_ == Stage::kScoring) ScoreWhenReady();
                    });
  }
  Listen();
  Show();
}

// Each recording gets a new number, so pieces from an earlier one never enter this take.
void ShadowingDesk::Listen() {
  const std::uint64_t take = ++takeCount_;
  ports_.microphone->startListening(
      [this, take](std::span<const float> piece) {
        if (take == takeCount_) Heard(piece);
      },
      [this](const std::string& what) { MicrophoneFailed(what); });
}

void ShadowingDesk::Heard(std::span<const float> piece) {
  if (stage_ != Stage::kRecording) return;
  // Only what still fits is kept, so take_ never outgrows takeLength_ and this unsigned
  // subtraction can't wrap. With 100 samples of room, a piece of 512 adds 100 and ends the take.
  const std::size_t room = takeLength_ - take_.size();
  take_.insert(take_.end(), piece.begin(), piece.begin() + std::min(room, piece.size()));
  picture_.level = LevelOf(piece);
  if (take_.size() >= takeLength_) {
    TakeDone();
    return;
  }
  Show();
}

// The stage must change before ScoreWhenReady, which may run the whole scoring within this call
// and leave the stage at reviewing.
void ShadowingDesk::TakeDone() {
  ports_.microphone->stopListening();
  stage_ = Stage::kScoring;
  picture_.level = -1;
  Show();
  ScoreWhenReady();
}

void ShadowingDesk::ScoreWhenReady() {
  if (!lineSamples_) return;    // the line's sound comes: it scores then
  // Such a take gets no score and isn't added to the list; with score_ empty, StageText shows
  // note_ instead.
  if (lineSamples_->empty()) {  // the recording could not be decoded: the take is only played
    stage_ = Stage::kReviewing;
    note_ = "这段录音无法分析 · P 听自己";
    Show();
    if (ports_.player != nullptr) ports_.player->playTake(take_, [] {});
    return;
  }
  const std::uint64_t take = takeCount_;
  const std::vector<CaptionWord> words = EnglishWordsOf(lines_.SubtitleObjects[line_].caption);
  // The speaker's line is aligned with its first take, and its words kept for the takes after.
  std::optional<std::vector<HeardWord>> known;
  if (speakerWords_ && speakerWords_->lesson == lessonKey_ && speakerWords_->line == line_)
    known = speakerWords_->words;
  // The work is given copies of the samples, words and keys, since the desk may move to another
  // line meanwhile. The shared pointer keeps the aligner alive until the work is done. Members are
  // changed only in the function it returns.
  auto work = [this, take, line = *lineSamples_, recorded = take_, words, known, aligner = aligner_,
               lesson = lessonKey_, lineIndex = line_]() -> std::function<void()> {
    std::vector<SpeechFrame> lineFrames = SpeechFrames(line);
    std::vector<SpeechFrame> takeFrames = SpeechFrames(recorded);
    TakeScore score = ScoreTake(lineFrames, takeFrames);
    std::optional<TakeWords> rated;
    std::vector<HeardWord> speaker;
    // Nothing heard scores nothing, whatever the words; else the words give the score.
    if (aligner && !words.empty() && score.remark != TakeScore::Remark::kNothingHeard) {
      // Held through both Align and Judge, so that one take at a time uses the aligner. If Get
      // gives null, the score from the sounds stands.
      const std::lock_guard<std::mutex> turn(aligner->turn);
      if (WordAligner* found = aligner->aligner.Get()) {
        const std::vector<std::string> spoken = SpokenWordsOf(words);
        speaker = known ? *known : found->Align(line, spoken, AlignmentEnd::kLastWord);
        rated = RateTakeWords(words, found->Judge(recorded, spoken), speaker);
        score.score = rated->score;
      }
    }
    return [this, take, score = std::move(score), rated = std::move(rated),
            lineFrames = std::move(lineFrames), takeFrames = std::move(takeFrames),
            speaker = std::move(speaker), lesson, lineIndex]() mutable {
      // The learner has moved on or left the mode: the result is dropped, and the speaker's words
      // with it.
      if (take != takeCount_ || !on_) return;
      if (!speaker.empty()) speakerWords_ = SpeakerWords{lesson, lineIndex, std::move(speaker)};
      Scored(std::move(score), std::move(rated), std::move(lineFrames), std::move(takeFrames));
    };
  };
  if (ports_.work != nullptr) {
    ports_.work->RunInBackground(std::move(work));
  } else {
    // With nothing to run it in the background, the first call scores and the second delivers the
    // result at once.
    work()();
  }
}

// Runs for a take that is still current, so take_, line_ and lineSamples_ are the ones that were
// scored.
void ShadowingDesk::Scored(TakeScore score, std::optional<TakeWords> words,
                           std::vector<SpeechFrame> lineFrames,
                           std::vector<SpeechFrame> takeFrames) {
  if (takes_) {
    const ShadowTakes::Added added = takes_->Add(line_, score.score);
    if (ports_.data != nullptr && !lessonKey_.empty()) {
      ports_.data->Keep(TakesFolder() + ShadowTakes::FileName(added.take),
                        ImaAdpcmWave(take_, kDecodedSoundRate));
      // Adding a take can push others out of the list. Their sound files go too, and the list is
      // written last, when the files match it.
      for (const KeptTake& dropped : added.dropped) {
        ports_.data->Forget(TakesFolder() + ShadowTakes::FileName(dropped));
      }
      KeepTakeList();
    }
  }
  // The rows are computed for the strip's present width, one value per column; without a view the
  // width is 0.
  const int columns = reading_.shadowing != nullptr ? reading_.shadowing->rect().width : 0;
  picture_.speaker = SpeakerRow(*lineSamples_, lineFrames, columns);
  picture_.take = AlignedTakeRow(take_, takeFrames, score.takeFrameOf, columns);
  picture_.words.clear();
  if (words) {
    std::vector<TakeWordSpan> spans;
    for (const RatedWord& word : words->words) {
      if (word.take.Found())
        spans.push_back({word.take.startMs, word.take.endMs, ColourOf(word.kind)});
    }
    picture_.words = TakeWordMarks(score.takeFrameOf, spans, columns);
  }
  // From here the results are moved into the members. The picture needed score.takeFrameOf before
  // this, the fluency needs `words` before its own move, and the marks need words_ after it.
  score_ = std::move(score);
  fluency_ = words ? std::optional(FluencyOf(*words, take_)) : std::nullopt;
  words_ = std::move(words);
  wordHeard_.reset();
  MarkLineWords(true);
  stage_ = Stage::kReviewing;
  Show();
  if (ports_.player != nullptr) ports_.player->playTake(take_, [] {});
}

// A take whose file is absent or can't be read gives no samples rather than an error.
std::vector<float> ShadowingDesk::TakeSamples(const KeptTake& take) const {
  if (ports_.data == nullptr) return {};
  const std::optional<std::string> bytes =
      ports_.data->ReadKept(TakesFolder() + ShadowTakes::FileName(take));
  if (!bytes) return {};
  return ReadImaAdpcmWave(*bytes).value_or(std::vector<float>{});
}

void ShadowingDesk::PlayBestTake() {
  if (!on_ || !takes_ || ports_.player == nullptr) return;
  const std::optional<KeptTake> best = takes_->Best(line_);
  if (!best) return;
  ports_.player->playTake(TakeSamples(*best), [] {});
}

// Plays one word as the speaker said it and then as the learner did, moving by `step` from the
// word heard last. words_ must be set, which OnAction checks.
void ShadowingDesk::HearWordPair(int step) {
  if (ports_.player == nullptr || !lineSamples_) return;
  const std::size_t word = WordToHear(*words_, wordHeard_, step);
  wordHeard_ = word;
  const RatedWord& rated = words_->words[word];
  const auto piece = [](const std::vector<float>& samples, const HeardWord& at) {
    if (!at.Found()) return std::vector<float>();
    // Milliseconds become sample positions: 500 ms is half of kDecodedSoundRate. Limiting `from`
    // to the size first keeps the bounds of the clamp below in order, as std::clamp requires; an
    // end before the start gives an empty piece.
    const auto from =
        std::min(samples.size(), static_cast<std::size_t>(at.startMs) * kDecodedSoundRate / 1000);
    const auto to = std::clamp(static_cast<std::size_t>(at.endMs) * kDecodedSoundRate / 1000, from,
                               samples.size());
    return std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                              samples.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // The speaker's word, a breath of silence, the learner's (a word missed: only the speaker's).
  std::vector<float> both = piece(*lineSamples_, rated.speaker);
  const std::vector<float> own = piece(take_, rated.take);
  if (!own.empty()) {
    // Four tenths of a second's samples, so 400 ms of silence.
    both.resize(both.size() + kDecodedSoundRate * 4 / 10, 0.0f);
    both.insert(both.end(), own.begin(), own.end());
  }
  if (both.empty()) return;
  ports_.player->playTake(std::move(both), [] {});
}

// Removes every take of the current line that the list holds, with their files. When there were
// none, the picture and score are left as they are.
void ShadowingDesk::RemoveTakes() {
  if (!on_ || !takes_) return;
  const std::vector<KeptTake> removed = takes_->Remove(line_);
  if (removed.empty()) return;
  if (ports_.player != nullptr) ports_.player->stopTake();
  if (ports_.data != nullptr && !lessonKey_.empty()) {
    for (const KeptTake& take : removed)
      ports_.data->Forget(TakesFolder() + ShadowTakes::FileName(take));
    KeepTakeList();
  }
  score_.reset();
  picture_ = {};
  stage_ = Stage::kListening;
  Show();
}

// Builds the strip's text for the stage. A reviewed take reads in the order score, remark, pace,
// best take and keys, such as "得分 82 · … · 最佳 90（共 3 次）", and empty parts are left out with their
// separators.
std::string ShadowingDesk::StageText() const {
  const std::string line = "第 " + std::to_string(timeline_.SentenceOf(line_)) + " 句";
  switch (stage_) {
    case Stage::kRecording:
      return "● 录音中，跟着说 · " + line;
    case Stage::kScoring:
      return "正在评分… · " + line;
    case Stage::kReviewing: {
      if (!score_) return note_;
      std::string text = "得分 " + std::to_string(score_->score);
      // With rated words the remark names the weakest one; otherwise it is the general remark from
      // comparing the sounds.
      const std::string remark =
          words_ ? WeakestWordText(*words_, lines_.SubtitleObjects[line_].caption)
                 : std::string(RemarkText(score_->remark));
      if (!remark.empty()) text += " · " + remark;
      if (const std::string pace = fluency_ ? FluencyText(*fluency_) : ""; !pace.empty())
        text += " · " + pace;
      if (takes_) {
        if (const std::optional<KeptTake> best = takes_->Best(line_)) {
          text += " · 最佳 " + std::to_string(best->score) + "（共 " +
                  std::to_string(takes_->Of(line_).size()) + " 次）";
        }
      }
      return text + (words_ ? " · P 听自己 · . 逐词对比 · R 再听原句 · → 下一句"
                            : " · P 听自己 · R 再听原句 · → 下一句");
    }
    case Stage::kListening:
    default: {
      std::string text = "听完后跟着说 · " + line;
      if (takes_) {
        if (const std::optional<KeptTake> best = takes_->Best(line_)) {
          text +=
              " · 最佳 " + std::to_string(best->score) + " · P 听自己 · Ctrl+Delete 删除本句录音";
        }
      }
      return text;
    }
  }
}

// Everything that changes the stage or picture ends here. The level is forced to -1 outside
// recording, whatever the last piece of sound left in it.
void ShadowingDesk::Show() {
  if (reading_.shadowing == nullptr || !on_) return;
  picture_.text = StageText();
  if (stage_ != Stage::kRecording) picture_.level = -1;
  reading_.shadowing->showShadowing(picture_);
}

// When the mode is off it only hides the strip and leaves the caption alone, so the text set by
// Toggle or MicrophoneFailed isn't overwritten. When on, the strip gets its place before the
// picture is shown in it.
void ShadowingDesk::PlaceView() {
  ShadowingView* view = reading_.shadowing;
  if (view == nullptr) return;
  view->setVisible(on_);
  if (!on_) return;
  view->setRect(TakeStripFromBoard(reading_, kViewHeight));
  reading_.window.setCaption(kShadowingCaption);
  Show();
}

}  // namespace vellumo
