#include "practice/line_practice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vellumo {
namespace {

constexpr std::array kRepeatCycle{0, 2, 3, 5, LinePractice::kUntilStopped};

}  // namespace

std::optional<std::int32_t> LineEnd(const SharedState& state, std::int32_t line) {
  const std::int32_t n = state.SubtitleTimes.size();
  if (line < 1 || line > n) return std::nullopt;
  const std::int32_t start = state.SubtitleTimes[line];
  // Lines of the same time end nothing.
  for (std::int32_t next = line + 1; next <= n; ++next) {
    if (state.SubtitleTimes[next] > start) return state.SubtitleTimes[next];
  }
  return std::nullopt;
}

std::int32_t LineAt(const SharedState& state, double positionMs, std::int32_t hint) {
  const std::int32_t n = state.SubtitleTimes.size();
  const auto plays = [&](std::int32_t line) {
    if (line < 1 || line > n || state.SubtitleTimes[line] > positionMs) return false;
    const std::optional<std::int32_t> end = LineEnd(state, line);
    return !end || positionMs < *end;
  };
  for (const std::int32_t near : {hint, hint + 1, hint - 1}) {
    if (plays(near)) return near;
  }
  // Lessons keep their lines in time order: the last line that started.
  std::int32_t low = 1;
  std::int32_t high = n;
  std::int32_t found = 0;
  while (low <= high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (state.SubtitleTimes[middle] <= positionMs) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return found;
}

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
  timer_.setInterval(std::max(1, static_cast<int>(std::ceil(mediaMs / rate_))));
}

LinePractice::Step LinePractice::Watch(const SharedState& state, double positionMs) {
  if (holding_ || pausedToRepeat_) return {};
  const std::int32_t n = state.SubtitleTimes.size();
  if (line_ >= 1 && line_ <= n) {
    const std::optional<std::int32_t> end = LineEnd(state, line_);
    if (end && !endTaken_ && Matters(line_) && positionMs >= *end - kToleranceMs &&
        positionMs < *end + kLateMs) {
      return EndReached(state, *end - state.SubtitleTimes[line_]);
    }
    if (positionMs >= state.SubtitleTimes[line_] - kLateMs && (!end || positionMs < *end)) {
      if (end && !endTaken_ && Matters(line_)) {
        Arm(*end - positionMs);
      } else {
        Disarm();
      }
      return {};
    }
  }
  const std::int32_t line = LineAt(state, positionMs, line_ != 0 ? line_ : state.CurrentLineIndex);
  if (line != line_) {
    line_ = line;
    plays_ = 1;
    endTaken_ = false;
  }
  const std::optional<std::int32_t> end = LineEnd(state, line_);
  if (line_ == 0 || !end || !Matters(line_)) {
    Disarm();
    return {};
  }
  if (positionMs >= *end - kToleranceMs)
    return EndReached(state, *end - state.SubtitleTimes[line_]);
  Arm(*end - positionMs);
  return {};
}

LinePractice::Step LinePractice::OnTimer(const SharedState& state, double positionMs) {
  Disarm();
  if (pausedToRepeat_) {
    pausedToRepeat_ = false;
    return {Step::kPlayLine, line_};
  }
  return Watch(state, positionMs);
}

LinePractice::Step LinePractice::OnRecordingEnded(const SharedState& state, double positionMs) {
  if (holding_ || pausedToRepeat_ || endTaken_) return {};
  const std::int32_t line = LineAt(state, positionMs, line_);
  if (line == 0 || line != line_ || LineEnd(state, line) || !Matters(line)) return {};
  return EndReached(state, positionMs - state.SubtitleTimes[line]);
}

LinePractice::Step LinePractice::EndReached(const SharedState& /*state*/, double lineMs) {
  Disarm();
  if (repeatTimes_ != 0 && (repeatTimes_ == kUntilStopped || plays_ < repeatTimes_)) {
    ++plays_;
    pausedToRepeat_ = true;
    Arm(std::max(0.0, lineMs));
    return {Step::kPauseToRepeat, line_};
  }
  if (rangeEnd_ && line_ == *rangeEnd_) {
    plays_ = 1;
    startedLine_ = 0;
    return {Step::kPlayLine, *rangeStart_};
  }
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
