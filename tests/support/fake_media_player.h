// A media player that records what it is asked and keeps a log of references given up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lesson/media_player.h"

namespace vellumo {

class FakeMediaPlayer : public MediaPlayer {
 public:
  std::shared_ptr<TransportControls> controls() override;
  void openRecording(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override;

  // Opens or closes media as far as `currentMedia` tells.
  void SetMediaOpen(bool open) { mediaOpen = open; }

  bool mediaOpen = false;
  double position = 0.0;
  int positionReads = 0;  // each asks the sound server on a desktop
  double rate = 1.0;
  std::vector<std::string>
      calls;  // "open <path>", "play", "pause", "seek <seconds>", "rate <rate>"
  std::vector<std::string> releases;  // "controls", "media", in the order they were given up
};

}  // namespace vellumo
