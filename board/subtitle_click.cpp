/*
 * A search for the pointed board id gives a 1-based line or 0, which the seek refuses along with a
 * missing player; 2500 ms becomes 2.5 seconds.
 */
#include "board/subtitle_click.h"

namespace vellumo {

std::int32_t PointedLine(const BoardLines& lines) {
  for (std::int32_t i = 1; i <= lines.SubtitleBoardIds.size(); ++i) {
    if (lines.SubtitleBoardIds[i] == lines.PointedSubtitleId) return i;
  }
  return 0;
}

void SeekToLine(const LessonTimeline& timeline, PlayerSession& session, std::int32_t line) {
  if (line < 1 || line > timeline.LineCount() || session.PlayerControls.IsEmpty()) return;
  session.PlayerControls->setCurrentPosition(timeline.SubtitleTimes[line] / 1000.0);
}

}  // namespace vellumo
