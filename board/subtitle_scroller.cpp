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

std::int32_t ShownLine(const SharedState& state, std::int32_t line) {
  if (!state.IsHidden(line)) return line;
  const std::int32_t n = state.SubtitleBoardIds.size();
  const auto nearest = [&](std::int32_t direction) {
    for (std::int32_t other = line + direction; other >= 1 && other <= n; other += direction) {
      if (!state.IsHidden(other)) return other;
    }
    return std::int32_t{0};
  };
  const std::int32_t first = nearest(state.HiddenLinesShowLater ? 1 : -1);
  if (first != 0) return first;
  const std::int32_t second = nearest(state.HiddenLinesShowLater ? -1 : 1);
  return second != 0 ? second : line;
}

void StepSubtitleBoard(SharedState& state, AnimationBoard& board, std::int32_t step) {
  const OneBasedList<std::int32_t>& ids = state.SubtitleBoardIds;
  const std::int32_t n = ids.size();
  const std::int64_t target = std::int64_t{state.CurrentLineIndex} + step;
  if (target < 1 || target > n) return;
  const std::int32_t shown = ShownLine(state, static_cast<std::int32_t>(target));

  const Rect area = board.rect();
  const double halfHeight = area.height / 2.0;
  const auto dy = static_cast<int>(std::trunc(halfHeight - board.getObjectTop(ids[shown])));
  const int distance = std::abs(dy);
  const auto glideStep = static_cast<int>(std::trunc(distance / 10.0));
  for (std::int32_t id : ids) board.glideObject(id, glideStep, distance, dy);

  state.CurrentLineIndex = static_cast<std::int32_t>(target);
  const int pitch = board.getObjectHeight(ids[1]) + state.SubtitleLineGap;
  const int k = pitch > 0 ? static_cast<int>(std::trunc(halfHeight / pitch)) : 0;

  const std::int32_t current = ids[shown];
  board.setObjectTransparency(current, 0);
  board.setObjectTint(current, kRed, 100);
  board.moveObjectTo(
      current, static_cast<int>(std::trunc(area.width / 2.0 - board.getObjectWidth(current) / 2.0)),
      board.getObjectTop(current));

  // Lines farther than k + 1 shown lines are out of sight once the glides end, and are left
  // alone; hidden lines stay hidden.
  const std::int64_t reach = std::min<std::int64_t>(std::int64_t{k} + 1, n);
  for (const std::int32_t direction : {1, -1}) {
    std::int64_t j = 0;
    for (std::int64_t line = shown + direction; line >= 1 && line <= n && j < reach;
         line += direction) {
      if (state.IsHidden(static_cast<std::int32_t>(line))) continue;
      ++j;
      const std::int32_t id = ids[static_cast<std::int32_t>(line)];
      board.setObjectTransparency(id, FadeAtDistance(static_cast<int>(j), k));
      board.setObjectTint(id, std::nullopt, 0);
    }
  }
}

}  // namespace vellumo
