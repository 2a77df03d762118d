#include "board/subtitle_scroller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellumo {

void SyncSubtitles(SharedState& state, AnimationBoard& board, Timer& lineTimer,
                   std::int32_t seconds) {
  if (seconds == 0) return;
  const std::int32_t n = state.SubtitleTimes.size();
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t startMs = state.SubtitleTimes[i];
    if (startMs / 1000 != seconds) continue;
    state.PendingLineStep = i - state.CurrentLineIndex;
    if (state.PendingLineStep < 0 || state.PendingLineStep > 1) {
      StepSubtitleBoard(state, board, state.PendingLineStep);
      return;
    }
    if (state.PendingLineStep == 1) {
      const auto delayMs = static_cast<int>(startMs - std::int64_t{seconds} * 1000);
      // A timer armed with 0 would stay stopped, so a line that starts on the second steps now.
      if (delayMs == 0) {
        StepSubtitleBoard(state, board, 1);
      } else {
        lineTimer.setInterval(delayMs);
      }
      return;
    }
  }
}

void OnLineTimer(SharedState& state, AnimationBoard& board, Timer& lineTimer) {
  lineTimer.setInterval(0);
  StepSubtitleBoard(state, board, state.PendingLineStep);
}

int FadeAtDistance(int distance, int k) {
  return distance <= 1 || k <= 0 ? 0 : (distance - 1) * 100 / k;
}

void StepSubtitleBoard(SharedState& state, AnimationBoard& board, std::int32_t step) {
  const OneBasedList<std::int32_t>& ids = state.SubtitleBoardIds;
  const std::int32_t n = ids.size();
  const std::int64_t target = std::int64_t{state.CurrentLineIndex} + step;
  if (target < 1 || target > n) return;

  const Rect area = board.rect();
  const double halfHeight = area.height / 2.0;
  const auto dy = static_cast<int>(
      std::trunc(halfHeight - board.getObjectTop(ids[static_cast<std::int32_t>(target)])));
  const int distance = std::abs(dy);
  const auto glideStep = static_cast<int>(std::trunc(distance / 10.0));
  for (std::int32_t id : ids) board.glideObject(id, glideStep, distance, dy);

  state.CurrentLineIndex = static_cast<std::int32_t>(target);
  const int pitch = board.getObjectHeight(ids[1]) + state.SubtitleLineGap;
  const int k = pitch > 0 ? static_cast<int>(std::trunc(halfHeight / pitch)) : 0;

  const std::int32_t current = ids[state.CurrentLineIndex];
  board.setObjectTransparency(current, 0);
  board.setObjectTint(current, kRed, 100);
  board.moveObjectTo(
      current, static_cast<int>(std::trunc(area.width / 2.0 - board.getObjectWidth(current) / 2.0)),
      board.getObjectTop(current));

  // Lines farther than k + 1 are out of sight once the glides end, and are left alone.
  const std::int64_t reach = std::min<std::int64_t>(std::int64_t{k} + 1, n);
  for (std::int32_t j = 1; j <= reach; ++j) {
    const int fade = FadeAtDistance(j, k);
    for (const std::int64_t line :
         {std::int64_t{state.CurrentLineIndex} + j, std::int64_t{state.CurrentLineIndex} - j}) {
      if (line < 1 || line > n) continue;
      const std::int32_t id = ids[static_cast<std::int32_t>(line)];
      board.setObjectTransparency(id, fade);
      board.setObjectTint(id, std::nullopt, 0);
    }
  }
}

}  // namespace vellumo
