// The recording the player holds, as the program knows it: the player's objects, where playback
// is, and whether it plays. The play state is the program's own; the captions that show it are
// written from it.
#pragma once

#include <cstdint>

#include "lesson/media_player.h"
#include "lesson/player_reference.h"

namespace vellumo {

enum class PlayState { kPlaying, kPaused };

struct PlayerSession {
  PlayerReference<TransportControls> PlayerControls;
  PlayerReference<MediaItem> CurrentMedia;
  std::int32_t PlayPositionSeconds = 0;  // whole seconds, as the play clock read them last
  PlayState State = PlayState::kPlaying;
};

}  // namespace vellumo
