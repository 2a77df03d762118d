/*
 * Playback seconds become steps of the current line, and each step becomes a glide, a tint and
 * fades on the board. SyncSubtitles records a pending step, then applies it through
 * StepSubtitleBoard or leaves it for the timer tick, so both depend on PendingLineStep and
 * CurrentLineIndex. The board ids must be filled in first, since a step that lands outside them
 * does nothing. The spoken word is marked separately, from the current line and a finer position.
 */
#include "board/subtitle_scroller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellumo {

void SyncSubtitles(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                   Timer& lineTimer, std::int32_t seconds) {
  // Second 0 is skipped, so a line starting before 1000 ms never moves the board from here.
  if (seconds == 0) return;
  // The first line of that second in file order that is not the current one decides.
  timeline.ForEachLineOfSecond(seconds, [&](std::int32_t i) {
    lines.PendingLineStep = i - lines.CurrentLineIndex;
    if (lines.PendingLineStep < 0 || lines.PendingLineStep > 1) {
      StepSubtitleBoard(timeline, lines, board, lines.PendingLineStep);
      return false;
    }
    if (lines.PendingLineStep == 1) {
      // With seconds = 12, a line at 12350 ms waits 350 ms.
      const auto delayMs =
          static_cast<int>(timeline.SubtitleTimes[i] - std::int64_t{seconds} * 1000);
      // A timer armed with 0 would stay stopped, so a line that starts on the second steps now.
      if (delayMs == 0) {
        StepSubtitleBoard(timeline, lines, board, 1);
      } else {
        lineTimer.setInterval(delayMs);
      }
      return false;
    }
    // This line is already current, so the next line of the same second gets its turn.
    return true;
  });
}

void OnLineTimer(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                 Timer& lineTimer) {
  lineTimer.setInterval(0);
  StepSubtitleBoard(timeline, lines, board, lines.PendingLineStep);
}

// With k = 3, distances 1 to 4 give 0, 33, 66 and 100: the fade is complete at k + 1.
int FadeAtDistance(int distance, int k) {
  return distance <= 1 || k <= 0 ? 0 : (distance - 1) * 100 / k;
}

void StepSubtitleBoard(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                       std::int32_t step) {
  const OneBasedList<std::int32_t>& ids = lines.SubtitleBoardIds;
  const std::int32_t n = ids.size();
  // The 64-bit sum keeps a large step from overflowing before the range check. An empty board has
  // n = 0 and returns here, so ids[1] below exists.
  const std::int64_t target = std::int64_t{lines.CurrentLineIndex} + step;
  if (target < 1 || target > n) return;
  const std::int32_t shown = timeline.ShownLine(static_cast<std::int32_t>(target));

  const Rect area = board.rect();
  const double halfHeight = area.height / 2.0;
  const auto dy = static_cast<int>(std::trunc(halfHeight - board.getObjectTop(ids[shown])));
  const int distance = std::abs(dy);
  const auto glideStep = static_cast<int>(std::trunc(distance / 10.0));
  board.glideEveryObject(glideStep, distance, dy);

  // The target is kept even when another line is shown for it, so later steps count hidden lines
  // too.
  lines.CurrentLineIndex = static_cast<std::int32_t>(target);
  const int pitch = board.getObjectHeight(ids[1]) + lines.SubtitleLineGap;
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
      if (timeline.IsHidden(static_cast<std::int32_t>(line))) continue;
      // Distance counts shown lines only, so a run of hidden lines does not deepen the fade.
      ++j;
      const std::int32_t id = ids[static_cast<std::int32_t>(line)];
      board.setObjectTransparency(id, FadeAtDistance(static_cast<int>(j), k));
      board.setObjectTint(id, std::nullopt, 0);
    }
  }
}

void ShowSpokenWord(const LessonTimeline& timeline, const BoardLines& lines, AnimationBoard& board,
                    double positionMs) {
  const std::int32_t line = lines.CurrentLineIndex;
  if (line >= 1 && line <= lines.SubtitleObjects.size() && line <= lines.SubtitleBoardIds.size()) {
    const std::optional<std::pair<std::size_t, std::size_t>> word =
        timeline.SpokenWord(line, positionMs, lines.SubtitleObjects[line].caption);
    if (word) {
      board.setSpokenPart(lines.SubtitleBoardIds[line], word->first, word->second);
      return;
    }
  }
  board.setSpokenPart(0, 0, 0);
}

}  // namespace vellumo
