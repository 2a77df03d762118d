#include "board/subtitle_scroller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

namespace vellumo {

void IndexSubtitleTimes(SharedState& state) {
  const OneBasedList<std::int32_t>& times = state.SubtitleTimes;
  std::vector<std::int32_t>& index = state.SubtitleLinesBySecond;
  index.clear();
  bool ascending = true;
  for (std::int32_t i = 2; i <= times.size() && ascending; ++i)
    ascending = times[i] >= times[i - 1];
  if (ascending) return;
  index.resize(static_cast<std::size_t>(times.size()));
  std::iota(index.begin(), index.end(), 1);
  std::stable_sort(index.begin(), index.end(), [&](std::int32_t a, std::int32_t b) {
    return times[a] / 1000 < times[b] / 1000;
  });
}

namespace {

// The lines that start in second `seconds`, in file order, each given to `visit` until it returns
// false.
template <class Visit>
void ForEachLineOfSecond(const SharedState& state, std::int32_t seconds, Visit visit) {
  const OneBasedList<std::int32_t>& times = state.SubtitleTimes;
  const std::vector<std::int32_t>& index = state.SubtitleLinesBySecond;
  if (!index.empty()) {
    const auto first = std::lower_bound(
        index.begin(), index.end(), seconds,
        [&](std::int32_t line, std::int32_t second) { return times[line] / 1000 < second; });
    for (auto it = first; it != index.end() && times[*it] / 1000 == seconds; ++it) {
      if (!visit(*it)) return;
    }
    return;
  }
  // The times ascend: the lines of the second follow the last line that starts before it.
  const std::int64_t from = std::int64_t{seconds} * 1000;
  std::int32_t low = 1;
  std::int32_t high = times.size() + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (times[middle] < from) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  for (std::int32_t line = low; line <= times.size() && times[line] / 1000 == seconds; ++line) {
    if (!visit(line)) return;
  }
}

}  // namespace

void SyncSubtitles(SharedState& state, AnimationBoard& board, Timer& lineTimer,
                   std::int32_t seconds) {
  if (seconds == 0) return;
  // The first line of that second in file order that is not the current one decides.
  ForEachLineOfSecond(state, seconds, [&](std::int32_t i) {
    state.PendingLineStep = i - state.CurrentLineIndex;
    if (state.PendingLineStep < 0 || state.PendingLineStep > 1) {
      StepSubtitleBoard(state, board, state.PendingLineStep);
      return false;
    }
    if (state.PendingLineStep == 1) {
      const auto delayMs = static_cast<int>(state.SubtitleTimes[i] - std::int64_t{seconds} * 1000);
      // A timer armed with 0 would stay stopped, so a line that starts on the second steps now.
      if (delayMs == 0) {
        StepSubtitleBoard(state, board, 1);
      } else {
        lineTimer.setInterval(delayMs);
      }
      return false;
    }
    return true;
  });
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
  board.glideEveryObject(glideStep, distance, dy);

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
