#include "practice/sentence_mode.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

void SentenceMode::Toggle() {
  on_ = !on_;
  if (!on_) Stop();
}

void SentenceMode::Stop() {
  timer_.setInterval(0);
  endMs_.reset();
  holding_ = false;
}

void SentenceMode::LineStarted(const SharedState& state, std::int32_t line) {
  if (!on_) return;
  Stop();
  line_ = line;
  if (line < 1 || line >= state.SubtitleTimes.size()) return;  // the last line plays to the end
  const std::int32_t start = state.SubtitleTimes[line];
  // The next line that starts later: lines of the same time end nothing.
  for (std::int32_t next = line + 1; next <= state.SubtitleTimes.size(); ++next) {
    if (state.SubtitleTimes[next] <= start) continue;
    endMs_ = state.SubtitleTimes[next];
    timer_.setInterval(std::max(1, *endMs_ - start));
    return;
  }
}

bool SentenceMode::EndReached(double positionMs) {
  timer_.setInterval(0);
  if (!endMs_) return false;
  const double left = *endMs_ - positionMs;
  if (left > kToleranceMs) {
    timer_.setInterval(std::max(1, static_cast<int>(std::ceil(left))));
    return false;
  }
  endMs_.reset();
  holding_ = true;
  return true;
}

}  // namespace vellumo
