// Pausing and resuming, from either window's play/pause button or a key: the play state is the
// session's, and both windows' captions are written from it.
#pragma once

#include "lesson/play_window_form.h"
#include "lesson/player_session.h"
#include "lesson/reading_window_form.h"

namespace vellumo {

inline constexpr const char* kClickToPlay = "点击播放";
inline constexpr const char* kClickToPause = "点击暂停";

void TogglePlayPause(PlayerSession& session, PlayWindowForm& play, ReadingWindowForm& reading);

// Makes `state` the play state, and both windows' captions say it; the player is not asked.
void ShowPlayState(PlayerSession& session, PlayWindowForm& play, ReadingWindowForm& reading,
                   PlayState state);

}  // namespace vellumo
