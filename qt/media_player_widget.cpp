#include "qt/media_player_widget.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QUrl>

#include "platform/host_file_system.h"

namespace vellumo::qt {
namespace {

// Open and play states in the numbers the player's events have always used.
constexpr int kOpenStateUndefined = 0;
constexpr int kOpenStateMediaOpening = 12;
constexpr int kPlayStateStopped = 1;
constexpr int kPlayStatePaused = 2;
constexpr int kPlayStatePlaying = 3;

// Before any recording was opened there is nothing to play, and the position is 0.
class QtTransportControls : public TransportControls {
 public:
  explicit QtTransportControls(MediaPlayerWidget& widget) : widget_(widget) {}
  void play() override {
    if (widget_.HasPlayer()) widget_.Player().play();
  }
  void pause() override {
    if (widget_.HasPlayer()) widget_.Player().pause();
  }
  double currentPosition() override {
    return widget_.HasPlayer() ? static_cast<double>(widget_.Player().position()) / 1000.0 : 0.0;
  }
  void setCurrentPosition(double seconds) override {
    if (widget_.HasPlayer()) widget_.Player().setPosition(static_cast<qint64>(seconds * 1000.0));
  }

 private:
  MediaPlayerWidget& widget_;
};

}  // namespace

MediaPlayerWidget::MediaPlayerWidget(QWidget* parent) : QWidget(parent) {
  BuildControlBar();
}

QMediaPlayer& MediaPlayerWidget::Player() {
  if (player_) return *player_;
  // The form's settings: volume 100 (or where the bar's slider stands), not muted, normal rate;
  // errors show no message.
  audio_ = std::make_unique<QAudioOutput>();
  audio_->setVolume(static_cast<float>(volume_->value()) / 100.0f);
  audio_->setMuted(false);
  player_ = std::make_unique<QMediaPlayer>();
  player_->setAudioOutput(audio_.get());
  player_->setPlaybackRate(1.0);
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this,
          [this](QMediaPlayer::MediaStatus status) { ReportOpenState(status); });
  connect(player_.get(), &QMediaPlayer::playbackStateChanged, this,
          [this](QMediaPlayer::PlaybackState state) { ReportPlayState(state); });
  connect(player_.get(), &QMediaPlayer::durationChanged, seek_,
          [this](qint64 ms) { seek_->setRange(0, static_cast<int>(ms)); });
  connect(player_.get(), &QMediaPlayer::positionChanged, seek_,
          [this](qint64 ms) { seek_->ShowPosition(static_cast<int>(ms)); });
  return *player_;
}

void MediaPlayerWidget::BuildControlBar() {
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(2);
  const auto button = [this, bar](QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  play_ = button(QStyle::SP_MediaPlay, tr("Play"));
  pause_ = button(QStyle::SP_MediaPause, tr("Pause"));
  stop_ = button(QStyle::SP_MediaStop, tr("Stop"));
  seek_ = new SeekBar(this);
  seek_->setToolTip(tr("Position"));
  bar->addWidget(seek_, 1);
  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setRange(0, 100);
  volume_->setValue(100);
  volume_->setFixedWidth(56);
  volume_->setToolTip(tr("Volume"));
  bar->addWidget(volume_);

  // Nothing to play, pause, stop or seek until a recording was opened.
  connect(play_, &QToolButton::clicked, this, [this] {
    if (player_) player_->play();
  });
  connect(pause_, &QToolButton::clicked, this, [this] {
    if (player_) player_->pause();
  });
  connect(stop_, &QToolButton::clicked, this, [this] {
    if (player_) player_->stop();
  });
  seek_->SetSeek([this](int ms) {
    if (player_) player_->setPosition(ms);
  });
  connect(volume_, &QSlider::valueChanged, this, [this](int value) {
    if (audio_) audio_->setVolume(static_cast<float>(value) / 100.0f);
  });
}

void MediaPlayerWidget::ReportOpenState(QMediaPlayer::MediaStatus status) {
  if (events_ == nullptr) return;
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
      events_->OnOpenStateChange(kMediaOpen);
      break;
    case QMediaPlayer::LoadingMedia:
      events_->OnOpenStateChange(kOpenStateMediaOpening);
      break;
    default:
      events_->OnOpenStateChange(kOpenStateUndefined);
  }
}

void MediaPlayerWidget::ReportPlayState(QMediaPlayer::PlaybackState state) {
  if (events_ == nullptr) return;
  switch (state) {
    case QMediaPlayer::PlayingState:
      events_->OnPlayStateChange(kPlayStatePlaying);
      break;
    case QMediaPlayer::PausedState:
      events_->OnPlayStateChange(kPlayStatePaused);
      break;
    case QMediaPlayer::StoppedState:
      events_->OnPlayStateChange(kPlayStateStopped);
  }
}

std::shared_ptr<TransportControls> MediaPlayerWidget::controls() {
  return std::make_shared<QtTransportControls>(*this);
}

void MediaPlayerWidget::setURL(std::string_view path) {
  const QUrl source = source_.Open(std::filesystem::absolute(ResolveHostPath(path)));
  // A fresh player (a few milliseconds) where the old one would not do: one whose recording failed
  // takes a second to let go of it, and one given the source it already has takes that as no
  // change, or stalls when it is still loading it, where the lesson must start again.
  if (player_ && (player_->error() != QMediaPlayer::NoError || player_->source() == source)) {
    player_->disconnect();
    player_.reset();
  }
  QMediaPlayer& player = Player();
  player.stop();
  player.setSource(source);
  player.play();  // autoStart
}

std::shared_ptr<MediaItem> MediaPlayerWidget::currentMedia() {
  if (!player_ || player_->source().isEmpty()) return nullptr;
  return std::make_shared<MediaItem>();
}

}  // namespace vellumo::qt
