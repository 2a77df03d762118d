// Shadowing (跟读) on the open lesson: each line plays alone, and when it has been heard the
// learner's take is recorded for the line's length and a margin (a level meter shows it is
// heard), scored against the speaker's line, kept per lesson and line in their data folder, drawn
// under the speaker's line, aligned, and played back. P plays the line's best take again;
// Ctrl+Delete removes the line's takes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/practice_mode.h"
#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "lesson/microphone.h"
#include "lesson/reading_window_form.h"
#include "lesson/shadowing_view.h"
#include "lesson/speech_engine.h"
#include "lesson/take_player.h"
#include "platform/background_work.h"
#include "platform/file_saving.h"
#include "practice/line_sound.h"
#include "practice/shadow_takes.h"
#include "practice/speech_features.h"
#include "practice/take_fluency.h"
#include "practice/take_score.h"
#include "practice/take_words.h"
#include "practice/word_alignment.h"

namespace vellumo {

inline constexpr const char* kShadowingCaption =
    "跟读：听完一句跟着说 · R 再听 · P 听自己 · → 下一句 · F5 结束";
inline constexpr const char* kNoMicrophoneCaption = "没有可用的麦克风";
inline constexpr const char* kNoShadowingLinesCaption = "这一课没有可以跟读的英文句子";

struct ShadowingPorts {
  Microphone* microphone = nullptr;
  TakePlayer* player = nullptr;
  SoundDecoder* lineDecoder = nullptr;  // the decoder of the speaker's lines, shadowing's own
  LearnerData* data = nullptr;
  BackgroundWork* work = nullptr;
  // Rates a take word by word; without it a take is scored by how its sound compares with the
  // speaker's.
  SpeechEngine* engine = nullptr;
};

class ShadowingDesk final : public PracticeMode {
 public:
  // A take is as long as the line heard at the host's speed; the host hears when the microphone
  // fails and shadowing ends of itself.
  ShadowingDesk(PracticeHost& host, ShadowingPorts ports, ReadingWindowForm& reading,
                const LessonTimeline& timeline, const BoardLines& lines);

  std::optional<LearnerAction> TurnKey() const override { return LearnerAction::kShadowing; }
  bool On() const override { return on_; }
  // Turns shadowing on or off; false when it stayed off (no strip, no microphone, no line).
  bool Toggle() override;
  void LessonOpening(const LessonFiles& lesson) override;
  void LinesTaken() override;
  // Time spent shadowing the open lesson.
  void OnClockTick(int ms) override;
  std::int64_t SpentMs() const { return spentMs_; }
  // A take under way is given up.
  void LineStarted(std::int32_t line) override;
  // The learner's turn.
  void LineHeld(std::int32_t line) override;
  // P and Ctrl+Delete.
  bool OnAction(LearnerAction action) override;
  void PlaceView() override;
  void PlayBestTake();
  // "." and ",": a word of the last take, the speaker's then the learner's, one after the other
  // (the weakest first).
  void HearWordPair(int step);
  void RemoveTakes();

  enum class Stage { kListening, kRecording, kScoring, kReviewing };
  Stage CurrentStage() const { return stage_; }
  std::int32_t Line() const { return line_; }
  std::optional<TakeScore> LastScore() const { return score_; }
  // The last take's words, when it was rated word by word.
  const std::optional<TakeWords>& LastWords() const { return words_; }
  // How fluently it was said, with its words.
  const std::optional<TakeFluency>& LastFluency() const { return fluency_; }
  const ShadowTakes* Takes() const { return takes_ ? &*takes_ : nullptr; }
  // Where the best take of the line last shadowed is kept (a learner data name); "" for none.
  std::string BestTakeName() const;

  static constexpr int kViewHeight = 120;
  static constexpr int kMarginMs = 1000;  // a take is the line's length and this much more

 private:
  bool IsLineToShadow(std::int32_t line) const;
  // The line said after the speaker in the sentence `line` starts or belongs to (its English
  // line, not its translation); 0 for none.
  std::int32_t LineToShadowIn(std::int32_t line) const;
  // That line in the first sentence from the one `line` belongs to that has one; 0 for none.
  std::int32_t LineToShadowFrom(std::int32_t line) const;
  std::string LineKey(std::int32_t line) const;
  std::string TakesFolder() const;
  void ReadTakes();
  void KeepTakeList();
  // Starts the microphone afresh for a take.
  void Listen();
  void Heard(std::span<const float> piece);
  void MicrophoneFailed(const std::string& what);
  void TakeDone();
  // Scores the take once the speaker's line is there too.
  void ScoreWhenReady();
  void Scored(TakeScore score, std::optional<TakeWords> words, std::vector<SpeechFrame> lineFrames,
              std::vector<SpeechFrame> takeFrames);
  // The take's words coloured under the line on the board, or no longer.
  void MarkLineWords(bool shown);
  std::vector<float> TakeSamples(const KeptTake& take) const;
  void Show();
  std::string StageText() const;
  void TurnOff();

  PracticeHost& host_;
  ShadowingPorts ports_;
  ReadingWindowForm& reading_;
  const LessonTimeline& timeline_;
  const BoardLines& lines_;
  LineSound lineSound_;
  bool on_ = false;
  std::string lessonKey_;
  std::string recording_;
  std::int64_t spentMs_ = 0;
  std::optional<ShadowTakes> takes_;
  Stage stage_ = Stage::kListening;
  std::int32_t line_ = 0;
  std::size_t takeLength_ = 0;  // samples
  std::vector<float> take_;
  std::optional<std::vector<float>> lineSamples_;
  std::optional<TakeScore> score_;
  std::optional<TakeWords> words_;
  // The words of a line in the speaker's sound, found with the line's first take.
  struct SpeakerWords {
    std::string lesson;
    std::int32_t line = 0;
    std::vector<HeardWord> words;
  };
  std::optional<SpeakerWords> speakerWords_;
  std::optional<TakeFluency> fluency_;
  std::optional<std::size_t> wordHeard_;  // the word of the take last heard beside the speaker's
  // The aligner the workers share, one take at a time.
  struct SharedAligner {
    explicit SharedAligner(SpeechEngine& engine) : aligner(engine, true) {}
    std::mutex turn;
    AlignerOnFirstUse aligner;
  };
  std::shared_ptr<SharedAligner> aligner_;
  ShadowPicture picture_;
  std::string note_;             // what the strip says of a take that could not be scored
  std::uint64_t takeCount_ = 0;  // counts takes begun: a late score is dropped
};

}  // namespace vellumo
