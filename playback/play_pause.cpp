#include "playback/play_pause.h"

namespace vellumo {

void TogglePlayPause(SharedState& state, PlayWindowForm& play, FunctionWindowForm& reading) {
  const std::string playState = play.标签2.caption();
  const bool playing = playState == play_window::kPlaying;
  if (!playing && playState != play_window::kPaused) return;
  if (!state.PlayerControls.IsEmpty()) {
    if (playing) {
      state.PlayerControls->pause();
    } else {
      state.PlayerControls->play();
    }
  }
  play.标签2.setCaption(playing ? play_window::kPaused : play_window::kPlaying);
  reading.按钮5.setCaption(playing ? kClickToPlay : kClickToPause);
}

}  // namespace vellumo
