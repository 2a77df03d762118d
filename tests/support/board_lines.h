// Subtitle lines put straight on a board, for tests of what happens to them afterwards.
#pragma once

#include <vector>

#include "board/board_model.h"
#include "board/subtitle_scroller.h"
#include "lesson/shared_state.h"

namespace vellumo {

// Places one line per start time, `height` high and `gap` apart, the first at `firstTop`.
inline void PlaceLines(SharedState& state, BoardModel& board,
                       const std::vector<std::int32_t>& times, int height, int firstTop) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    ObjectUnit unit{"line " + std::to_string(i + 1), 80, height};
    state.SubtitleTimes.Append(times[i]);
    state.SubtitleObjects.Append(unit);
    const int top = firstTop + static_cast<int>(i) * (height + state.SubtitleLineGap);
    state.SubtitleBoardIds.Append(board.addObject(unit, 0, top));
  }
  state.IndexSubtitleTimes();
}

inline void TickUntilStill(BoardModel& board) {
  for (int i = 0; i < 100000 && board.IsGliding(); ++i) board.Tick();
}

}  // namespace vellumo
