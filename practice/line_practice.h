// Practising sentence by sentence: what happens where the sentence being played ends. A sentence
// is the lines that start at one time (a line and its translation); it goes by its first line.
// - Sentence mode (点读): a line started by a click or a line key plays alone, and playback pauses
//   where the next line starts (the last line plays to the end of the recording); while it waits
//   there, the line stays the current one.
// - Repeat: each line plays N times (2, 3, 5, or until the repeat is turned off), with a pause as
//   long as the line between the plays: time to say it after the speaker.
// - A–B: a range of whole lines that playback loops.
// At a line's end the repeat comes first, then the loop, then the sentence's pause.
//
// One timer is armed for the next end, for the media time left divided by the speed; when it
// fires, the real position decides, so a late start or a seek is caught.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lesson/lesson_timeline.h"
#include "platform/controls.h"

namespace vellumo {

class LinePractice {
 public:
  static constexpr int kUntilStopped = -1;  // a repeat count
  // How early an end may be taken: the timer's own lateness makes up the rest.
  static constexpr int kToleranceMs = 30;
  // How far past an end a position still counts as reaching it (a late timer or clock tick);
  // farther is a seek.
  static constexpr int kLateMs = 250;

  // What the program does at a line's end.
  struct Step {
    enum Kind {
      kGoOn,           // nothing
      kHold,           // pause: the sentence is done; the line stays current
      kPauseToRepeat,  // pause; the timer ends the pause
      kPlayLine,       // seek to the start of `line` and play (a repeat, or the range's start)
      kPause,          // pause: a stretch played alone (a word) is over
    };
    Kind kind = kGoOn;
    std::int32_t line = 0;
  };

  explicit LinePractice(Timer& timer) : timer_(timer) {}

  // Options.
  bool SentenceOn() const { return sentence_; }
  void ToggleSentence();
  void SetSentence(bool on) {
    if (on != sentence_) ToggleSentence();
  }
  int RepeatTimes() const { return repeatTimes_; }  // 0 is off
  void SetRepeatTimes(int times);                   // a count it does not know turns the repeat off
  static bool IsRepeatCount(int times);
  void CycleRepeat();  // off → 2 → 3 → 5 → until stopped → off
  double Rate() const { return rate_; }
  void SetRate(double rate) { rate_ = rate > 0.0 ? rate : 1.0; }

  // A on `line`: the first marks the range's start, the next its end (a line before the start
  // makes that line the start and the marked one the end); once more clears it.
  void MarkRange(std::int32_t line);
  std::optional<std::int32_t> RangeStart() const { return rangeStart_; }
  std::optional<std::int32_t> RangeEnd() const { return rangeEnd_; }
  // Forgets what belongs to the lesson that was open: the range and the line under way.
  void ForgetLesson();

  // Line `line` was started by a click or a line key, at its start.
  void LineStarted(std::int32_t line);
  // Playback from `positionMs` pauses at `endMs` (a word heard alone), whatever the options; a
  // line started or a seek gives it up.
  void PlayAloneUntil(double endMs, double positionMs);
  // Where playback is (called by each clock tick and after every jump): arms the timer for the
  // next end that matters, or gives the step when that end is already reached.
  Step Watch(const LessonTimeline& timeline, double positionMs);
  // The timer fired with the player at `positionMs`.
  Step OnTimer(const LessonTimeline& timeline, double positionMs);
  // Playback stopped at the end of the recording: the end of the last line.
  Step OnRecordingEnded(const LessonTimeline& timeline, double positionMs);

  // Paused at the end of its line in sentence mode: the play clock leaves the board as it is.
  bool IsHolding() const { return holding_; }
  // Holding, or in the pause between two plays: the line stays the current one.
  bool KeepsLine() const { return holding_ || pausedToRepeat_; }
  // The line being watched, and while repeating, which of its plays is under way ("2/3").
  std::int32_t Line() const { return line_; }
  std::string PlayCount() const;
  // Playback goes on (resumed by hand, or another line started).
  void Release();

 private:
  // The watched line, `lineMs` long, has reached its end.
  Step EndReached(double lineMs);
  // Whether anything happens at the end of `line`.
  bool Matters(std::int32_t line) const;
  void Arm(double mediaMs);
  void Disarm() { timer_.setInterval(0); }

  Timer& timer_;
  bool sentence_ = false;
  int repeatTimes_ = 0;
  double rate_ = 1.0;
  std::optional<std::int32_t> rangeStart_;
  std::optional<std::int32_t> rangeEnd_;

  std::int32_t line_ = 0;         // the line being watched
  std::int32_t startedLine_ = 0;  // started by a click or key, in sentence mode
  int plays_ = 1;                 // of the watched line, the one under way
  bool holding_ = false;          // paused at a sentence's end
  bool pausedToRepeat_ = false;   // in the pause between two plays
  bool endTaken_ = false;
  std::optional<double> aloneUntilMs_;  // the end of a stretch played alone
  double aloneFromMs_ =
      0;  // and its start         // the watched line's end was dealt with: playback goes on
};

}  // namespace vellumo
