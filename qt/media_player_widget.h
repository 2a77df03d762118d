// The media player: our audio playback behind the core's media player port, and a control bar of
// our own (play, pause, stop, seek, volume, and the speed when it is not the normal one) in the
// player's rectangle.
#pragma once

#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <memory>

#include "lesson/media_player.h"
#include "qt/audio_playback.h"
#include "qt/seek_bar.h"

namespace vellumo::qt {

class MediaPlayerWidget : public QWidget, public MediaPlayer {
 public:
  explicit MediaPlayerWidget(QWidget* parent);
  void SetEvents(MediaPlayerEvents* events) { events_ = events; }
  AudioPlayback& Player() { return playback_; }
  SeekBar& PositionBar() { return *seek_; }
  // Shows the speed beside the volume; the normal speed shows nothing.
  void ShowRate(double rate);

  std::shared_ptr<TransportControls> controls() override;
  void openRecording(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override;

 private:
  void BuildControlBar();
  void ConnectPlayback();
  void ReportPlayState(AudioPlayback::State state);

  AudioPlayback playback_;
  QToolButton* play_;
  QToolButton* pause_;
  QToolButton* stop_;
  SeekBar* seek_;
  QLabel* rate_;
  QSlider* volume_;
  MediaPlayerEvents* events_ = nullptr;
};

}  // namespace vellumo::qt
