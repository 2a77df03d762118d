// The media player: QMediaPlayer with an audio output, behind the core's media player port, and a
// control bar of our own (play, pause, stop, seek, volume) in the player's rectangle.
#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <memory>

#include "playback/media_player.h"
#include "qt/media_source.h"
#include "qt/seek_bar.h"

namespace vellumo::qt {

class MediaPlayerWidget : public QWidget, public MediaPlayer {
 public:
  explicit MediaPlayerWidget(QWidget* parent);
  void SetEvents(MediaPlayerEvents* events) { events_ = events; }
  // The player, made on first need: its media back end takes longer to start than both windows.
  QMediaPlayer& Player();
  bool HasPlayer() const { return player_ != nullptr; }
  SeekBar& PositionBar() { return *seek_; }

  std::shared_ptr<TransportControls> controls() override;
  void setURL(std::string_view path) override;
  std::shared_ptr<MediaItem> currentMedia() override;

 private:
  void BuildControlBar();
  void ReportOpenState(QMediaPlayer::MediaStatus status);
  void ReportPlayState(QMediaPlayer::PlaybackState state);

  MediaSource source_;  // outlives the player, which may read the file until it is gone
  std::unique_ptr<QAudioOutput> audio_;
  std::unique_ptr<QMediaPlayer> player_;
  QToolButton* play_;
  QToolButton* pause_;
  QToolButton* stop_;
  SeekBar* seek_;
  QSlider* volume_;
  MediaPlayerEvents* events_ = nullptr;
};

}  // namespace vellumo::qt
