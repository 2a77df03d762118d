#include "playback/play_pause.h"

namespace vellumo {

void TogglePlayPause(SharedState& state, PlayWindowForm& play, FunctionWindowForm& reading) {
  const std::string playState = play.playStateLabel.caption();
  const bool playing = playState == play_window::kPlaying;
  if (!playing && playState != play_window::kPaused) return;
  if (!state.PlayerControls.IsEmpty()) {
    if (playing) {
      state.PlayerControls->pause();
    } else {
      state.PlayerControls->play();
    }
  }
  play.playStateLabel.setCaption(playing ? play_window::kPaused : play_window::kPlaying);
  reading.playPauseButton.setCaption(playing ? kClickToPlay : kClickToPause);
}

}  // namespace vellumo
