#include "playback/play_pause.h"

namespace vellumo {

void TogglePlayPause(PlayerSession& session, PlayWindowForm& play, ReadingWindowForm& reading) {
  const bool playing = session.State == PlayState::kPlaying;
  if (!session.PlayerControls.IsEmpty()) {
    if (playing) {
      session.PlayerControls->pause();
    } else {
      session.PlayerControls->play();
    }
  }
  session.State = playing ? PlayState::kPaused : PlayState::kPlaying;
  play.playStateLabel.setCaption(playing ? play_window::kPaused : play_window::kPlaying);
  reading.playPauseButton.setCaption(playing ? kClickToPlay : kClickToPause);
}

}  // namespace vellumo
