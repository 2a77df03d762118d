/*
 * Passes the player's calls to the page's audio functions and turns the page's reports into player
 * events. Opening a recording first drops the current media, so currentMedia() is null until a
 * kOpened report arrives.
 */
#include "web/audio_player.h"

#include "platform/host_file_system.h"
#include "web/page_bridge.h"

namespace vellumo::web {
namespace {

class AudioControls : public TransportControls {
 public:
  void play() override { PlayAudio(); }
  void pause() override { PauseAudio(); }
  double currentPosition() override { return AudioPosition(); }
  void setCurrentPosition(double seconds) override { SetAudioPosition(seconds); }
  void setRate(double rate) override { SetAudioRate(rate); }
};

}  // namespace

// AudioControls holds no state, so each call can make a new one and all of them steer the same
// audio.
std::shared_ptr<TransportControls> AudioPlayer::controls() {
  return std::make_shared<AudioControls>();
}

void AudioPlayer::openRecording(std::string_view path) {
  media_.reset();
  if (events_ != nullptr) events_->OnOpenStateChange(OpenState::kOpening);
  OpenAudio(ResolveHostPath(path).string());
}

void AudioPlayer::OnReport(Report report) {
  // Set before the event goes out, so a listener handling kOpen already finds currentMedia()
  // filled.
  if (report == Report::kOpened) media_ = std::make_shared<MediaItem>();
  if (events_ == nullptr) return;
  switch (report) {
    case Report::kOpened:
      events_->OnOpenStateChange(OpenState::kOpen);
      break;
    case Report::kPlaying:
      events_->OnPlayStateChange(PlayerState::kPlaying);
      break;
    case Report::kPaused:
      events_->OnPlayStateChange(PlayerState::kPaused);
      break;
    case Report::kEnded:
    // A failure stops the player just as the end does.
    case Report::kFailed:
      events_->OnPlayStateChange(PlayerState::kStopped);
      break;
  }
}

}  // namespace vellumo::web
