// The media player on Win32, behind the core's media player port: the recording decoded by
// DirectShow, stretched to the learner's speed at its own pitch and played on the sound card; and
// a control bar of our own (play, pause, stop, a trackbar to seek, the speed when it is not the
// normal one, and the volume) in the player's rectangle.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "lesson/media_player.h"
#include "practice/time_stretch.h"
#include "win32/controls.h"
#include "win32/streamed_recording.h"
#include "win32/wave_output.h"

namespace vellumo::win32 {

class RecordingPlayer : public MediaPlayer {
 public:
  RecordingPlayer(FormWindow& form, const Rect& rect);
  ~RecordingPlayer() override;
  void SetEvents(MediaPlayerEvents* events) { events_ = events; }

  std::shared_ptr<TransportControls> controls() override;
  void openRecording(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override;

  // The transport, for the controls and the bar.
  void Play();
  void Pause();
  void Stop();
  double Position() const;  // seconds
  void SetPosition(double seconds);
  void SetRate(double rate);

 private:
  void Close();
  void Seek(double seconds);
  WaveOutput::Filled Fill(std::span<std::int16_t> block);
  void OnDrained();
  // The player's state, told to the core.
  void Become(PlayerState state);
  void ShowPosition();

  ControlUnit play_;
  ControlUnit pause_;
  ControlUnit stop_;
  ChildControl seek_;
  ControlUnit rate_;
  ChildControl volume_;
  TickTimer positionTimer_;
  WaveOutput output_;
  std::unique_ptr<StreamedRecording> recording_;
  std::unique_ptr<TimeStretch> stretch_;
  PlayerState state_ = PlayerState::kStopped;
  bool ended_ = false;  // every frame of the recording has been handed to the card
  double rateWanted_ = 1.0;
  MediaPlayerEvents* events_ = nullptr;
};

}  // namespace vellumo::win32
