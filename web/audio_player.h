// The media player on the page's <audio> element: the browser reads the recording from the
// page's file system, keeps the voice's pitch at other speeds, and reports opening, playing,
// pausing and the end, which come back here as the player's events.
#pragma once

#include <memory>

#include "lesson/media_player.h"

namespace vellumo::web {

class AudioPlayer : public MediaPlayer {
 public:
  void SetEvents(MediaPlayerEvents* events) { events_ = events; }
  std::shared_ptr<TransportControls> controls() override;
  void openRecording(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override { return media_; }

  // What the <audio> element reported.
  enum class Report { kOpened, kPlaying, kPaused, kEnded, kFailed };
  void OnReport(Report report);

 private:
  MediaPlayerEvents* events_ = nullptr;
  std::shared_ptr<MediaItem> media_;
};

}  // namespace vellumo::web
