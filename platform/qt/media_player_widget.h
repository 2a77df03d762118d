// The media player: QMediaPlayer with an audio output, behind the core's media player port, and a
// control bar of our own (play, pause, stop, seek, volume) in the player's rectangle.
#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include "playback/media_player.h"

namespace vellumo::qt {

class MediaPlayerWidget : public QWidget, public MediaPlayer {
 public:
  explicit MediaPlayerWidget(QWidget* parent);
  void SetEvents(MediaPlayerEvents* events) { events_ = events; }
  QMediaPlayer& Player() { return player_; }

  std::shared_ptr<TransportControls> controls() override;
  void setURL(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override;

 private:
  void BuildControlBar();
  void ReportOpenState(QMediaPlayer::MediaStatus status);
  void ReportPlayState(QMediaPlayer::PlaybackState state);

  QMediaPlayer player_;
  QAudioOutput audio_;
  QToolButton* play_;
  QToolButton* pause_;
  QToolButton* stop_;
  QSlider* seek_;
  QSlider* volume_;
  MediaPlayerEvents* events_ = nullptr;
};

}  // namespace vellumo::qt
