// The media player on Win32: a DirectShow filter graph that renders the recording, behind the
// core's media player port, and a control bar of our own (play, pause, stop, a trackbar to seek,
// the speed when it is not the normal one, and the volume) in the player's rectangle.
#pragma once

#include <windows.h>

#include <dshow.h>

#include <memory>
#include <string>

#include "lesson/media_player.h"
#include "win32/controls.h"

namespace vellumo::win32 {

class DirectShowPlayer : public MediaPlayer {
 public:
  DirectShowPlayer(FormWindow& form, const Rect& rect);
  ~DirectShowPlayer() override;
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
  void OnGraphEvent();
  void ShowPosition();
  void ApplyVolume();

  FormWindow& form_;
  ControlUnit play_;
  ControlUnit pause_;
  ControlUnit stop_;
  ChildControl seek_;
  ControlUnit rate_;
  ChildControl volume_;
  TickTimer positionTimer_;
  IGraphBuilder* graph_ = nullptr;
  IMediaControl* control_ = nullptr;
  IMediaSeeking* seeking_ = nullptr;
  IMediaEventEx* graphEvents_ = nullptr;
  IBasicAudio* audio_ = nullptr;
  double rateWanted_ = 1.0;
  MediaPlayerEvents* events_ = nullptr;
};

}  // namespace vellumo::win32
