#include "playback/play_pause.h"

namespace vellumo {

void TogglePlayPause(PlayerSession& session, PlayWindowForm& play, ReadingWindowForm& reading) {
  const bool playing = session.State == PlayState::kPlaying;
  // The state first: a player that reports the change from inside the call finds it made.
  ShowPlayState(session, play, reading, playing ? PlayState::kPaused : PlayState::kPlaying);
  if (session.PlayerControls.IsEmpty()) return;
  if (playing) {
    session.PlayerControls->pause();
  } else {
    session.PlayerControls->play();
  }
}

void ShowPlayState(PlayerSession& session, PlayWindowForm& play, ReadingWindowForm& reading,
                   PlayState state) {
  session.State = state;
  const bool playing = state == PlayState::kPlaying;
  play.playStateLabel.setCaption(playing ? play_window::kPlaying : play_window::kPaused);
  reading.playPauseButton.setCaption(playing ? kClickToPause : kClickToPlay);
}

}  // namespace vellumo
