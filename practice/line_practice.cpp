/*
 * Turns playback positions into steps at a sentence's end, which the caller carries out on the
 * player. Watch settles which line is under way and arms the timer for its end; OnTimer returns to
 * Watch with the real position, and EndReached picks the step. The same timer also measures the
 * pause between two plays, so pausedToRepeat_ tells which of the two a firing means.
 */
#include "practice/line_practice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vellumo {
namespace {

constexpr std::array kRepeatCycle{0, 2, 3, 5, LinePractice::kUntilStopped};

}  // namespace

void LinePractice::ToggleSentence() {
  sentence_ = !sentence_;
  if (!sentence_) {
    startedLine_ = 0;
    holding_ = false;
  }
}

bool LinePractice::IsRepeatCount(int times) {
  return std::find(kRepeatCycle.begin(), kRepeatCycle.end(), times) != kRepeatCycle.end();
}

void LinePractice::SetRepeatTimes(int times) {
  repeatTimes_ = IsRepeatCount(times) ? times : 0;
  plays_ = 1;
  // Without this the timer armed for the pause would still fire, though no replay is due any more.
  if (repeatTimes_ == 0 && pausedToRepeat_) {
    pausedToRepeat_ = false;
    Disarm();
  }
}

void LinePractice::CycleRepeat() {
  const auto* at = std::find(kRepeatCycle.begin(), kRepeatCycle.end(), repeatTimes_);
  SetRepeatTimes(at + 1 < kRepeatCycle.end() ? *(at + 1) : kRepeatCycle.front());
}

void LinePractice::MarkRange(std::int32_t line) {
  if (line < 1) return;
  if (!rangeStart_) {
    rangeStart_ = line;
  } else if (rangeEnd_) {  // once more: cleared
    rangeStart_.reset();
    rangeEnd_.reset();
  } else {
    // The end is set first, while rangeStart_ still holds the old mark: 7 marked, then 4, gives
    // end 7 and start 4. In the other order both would be 4.
    rangeEnd_ = std::max(line, *rangeStart_);
    rangeStart_ = std::min(line, *rangeStart_);
  }
}

void LinePractice::ForgetLesson() {
  rangeStart_.reset();
  rangeEnd_.reset();
  line_ = startedLine_ = 0;
  plays_ = 1;
  holding_ = pausedToRepeat_ = endTaken_ = false;
  Disarm();
}

void LinePractice::LineStarted(std::int32_t line) {
  Release();
  aloneUntilMs_.reset();
  line_ = line;
  plays_ = 1;
  endTaken_ = false;
  if (sentence_) startedLine_ = line;
}

void LinePractice::Release() {
  holding_ = false;
  if (pausedToRepeat_) {
    pausedToRepeat_ = false;
    Disarm();
  }
}

bool LinePractice::Matters(std::int32_t line) const {
  return repeatTimes_ != 0 || (rangeEnd_ && line == *rangeEnd_) ||
         (sentence_ && line == startedLine_);
}

void LinePractice::Arm(double mediaMs) {
  // Armed afresh each time: the countdown of an armed timer would otherwise run on.
  Disarm();
  // At speed 1.5, 3000 ms of sound take 2000 ms. The floor of 1 matters because an interval of 0
  // disarms the timer.
  timer_.setInterval(std::max(1, static_cast<int>(std::ceil(mediaMs / rate_))));
}

void LinePractice::PlayAloneUntil(double endMs, double positionMs) {
  Release();
  aloneUntilMs_ = endMs;
  aloneFromMs_ = positionMs;
  Arm(endMs - positionMs);
}

LinePractice::Step LinePractice::Watch(const LessonTimeline& timeline, double positionMs) {
  if (aloneUntilMs_) {
    const double endMs = *aloneUntilMs_;
    if (positionMs >= endMs - kToleranceMs && positionMs < endMs + kLateMs) {
      aloneUntilMs_.reset();
      Disarm();
      return {Step::kPause, 0};
    }
    if (positionMs < endMs && positionMs >= aloneFromMs_ - kLateMs) {
      Arm(endMs - positionMs);
      return {};
    }
    aloneUntilMs_.reset();  // sought away from it
  }
  if (holding_ || pausedToRepeat_) return {};
  const std::int32_t n = timeline.LineCount();
  if (line_ >= 1 && line_ <= n) {
    const std::optional<std::int32_t> end = timeline.LineEnd(line_);
    // The watched line's end is tested before the position picks a sentence: with an end at 5000,
    // a tick at 5100 lies past it but must still count as reaching it.
    if (end && !endTaken_ && Matters(line_) && positionMs >= *end - kToleranceMs &&
        positionMs < *end + kLateMs) {
      return EndReached(*end - timeline.SubtitleTimes[line_]);
    }
    // A position up to 250 ms before the start still belongs to this line, so a repeat's seek that
    // lands slightly early keeps plays_.
    if (positionMs >= timeline.SubtitleTimes[line_] - kLateMs && (!end || positionMs < *end)) {
      if (end && !endTaken_ && Matters(line_)) {
        Arm(*end - positionMs);
      } else {
        Disarm();
      }
      return {};
    }
  }
  const std::int32_t line = timeline.SentenceLine(timeline.SentenceAt(positionMs));
  if (line != line_) {
    line_ = line;
    plays_ = 1;
    endTaken_ = false;
  }
  const std::optional<std::int32_t> end = timeline.LineEnd(line_);
  if (line_ == 0 || !end || !Matters(line_)) {
    Disarm();
    return {};
  }
  if (positionMs >= *end - kToleranceMs) return EndReached(*end - timeline.SubtitleTimes[line_]);
  Arm(*end - positionMs);
  return {};
}

LinePractice::Step LinePractice::OnTimer(const LessonTimeline& timeline, double positionMs) {
  Disarm();
  if (pausedToRepeat_) {
    pausedToRepeat_ = false;
    return {Step::kPlayLine, line_};
  }
  return Watch(timeline, positionMs);
}

LinePractice::Step LinePractice::OnRecordingEnded(const LessonTimeline& timeline,
                                                  double positionMs) {
  if (holding_ || pausedToRepeat_ || endTaken_) return {};
  const std::int32_t line = timeline.SentenceLine(timeline.SentenceAt(positionMs));
  // A line with a known end is left to Watch; one without is measured up to where playback
  // stopped.
  if (line == 0 || line != line_ || timeline.LineEnd(line) || !Matters(line)) return {};
  return EndReached(positionMs - timeline.SubtitleTimes[line]);
}

LinePractice::Step LinePractice::EndReached(double lineMs) {
  Disarm();
  // With a count of 3, the first two ends raise plays_ to 2 and 3, and the third falls through to
  // the range and the sentence pause.
  if (repeatTimes_ != 0 && (repeatTimes_ == kUntilStopped || plays_ < repeatTimes_)) {
    ++plays_;
    pausedToRepeat_ = true;
    Arm(std::max(0.0, lineMs));
    return {Step::kPauseToRepeat, line_};
  }
  if (rangeEnd_ && line_ == *rangeEnd_) {
    plays_ = 1;
    // endTaken_ stays false on this path, so a range of one line loops at its next end too.
    startedLine_ = 0;
    return {Step::kPlayLine, *rangeStart_};
  }
  // Keeps this end from being taken twice while the position is still within 250 ms after it, as
  // when playback resumes from a hold.
  endTaken_ = true;
  if (sentence_ && line_ == startedLine_) {
    holding_ = true;
    startedLine_ = 0;
    return {Step::kHold, line_};
  }
  return {};
}

std::string LinePractice::PlayCount() const {
  if (repeatTimes_ == 0 || line_ == 0) return {};
  return std::to_string(plays_) + "/" +
         (repeatTimes_ == kUntilStopped ? std::string("∞") : std::to_string(repeatTimes_));
}

}  // namespace vellumo
