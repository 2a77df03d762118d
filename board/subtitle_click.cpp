#include "board/subtitle_click.h"

namespace vellumo {

void SeekToPointedLine(SharedState& state) {
  for (std::int32_t i = 1; i <= state.SubtitleBoardIds.size(); ++i) {
    if (state.SubtitleBoardIds[i] != state.PointedSubtitleId) continue;
    if (!state.PlayerControls.IsEmpty()) {
      state.PlayerControls->setCurrentPosition(state.SubtitleTimes[i] / 1000.0);
    }
    return;
  }
}

}  // namespace vellumo
