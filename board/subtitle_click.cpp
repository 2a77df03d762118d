#include "board/subtitle_click.h"

namespace vellumo {

void SeekToPointedLine(SharedState& state) {
  SeekToLine(state, PointedLine(state));
}

std::int32_t PointedLine(const SharedState& state) {
  for (std::int32_t i = 1; i <= state.SubtitleBoardIds.size(); ++i) {
    if (state.SubtitleBoardIds[i] == state.PointedSubtitleId) return i;
  }
  return 0;
}

void SeekToLine(SharedState& state, std::int32_t line) {
  if (line < 1 || line > state.SubtitleTimes.size() || state.PlayerControls.IsEmpty()) return;
  state.PlayerControls->setCurrentPosition(state.SubtitleTimes[line] / 1000.0);
}

}  // namespace vellumo
