/*
 * Joins one AudioPlayback to two users: the control bar's buttons and sliders, and the
 * PlaybackControls that controls() hands to the core. Both drive the same playback, whose
 * callbacks come back as the bar's range and as events to the listener. Positions are milliseconds
 * here and seconds at the core's port. The bar is built before the callbacks are connected,
 * because they use the seek bar it makes.
 */
#include "qt/media_player_widget.h"

#include <QHBoxLayout>

#include "platform/host_file_system.h"
#include "qt/drawn_icons.h"

namespace vellumo::qt {
namespace {

// Before any recording was opened there is nothing to play, and the position is 0.
class PlaybackControls : public TransportControls {
 public:
  explicit PlaybackControls(MediaPlayerWidget& widget) : widget_(widget) {}
  void play() override { widget_.Player().Play(); }
  void pause() override { widget_.Player().Pause(); }
  double currentPosition() override {
    // The program reads the position ten times a second, playing or not: the bar shows that
    // reading rather than asking the pipeline again on a timer of its own.
    const std::int64_t ms = widget_.Player().Position();
    widget_.PositionBar().ShowPosition(static_cast<int>(ms));
    return static_cast<double>(ms) / 1000.0;
  }
  void setCurrentPosition(double seconds) override {
    // The fraction of a millisecond is cut off, not rounded: 1.2345 seconds becomes 1234.
    const auto ms = static_cast<std::int64_t>(seconds * 1000.0);
    widget_.Player().SetPosition(ms);
    widget_.PositionBar().ShowPosition(static_cast<int>(ms));
  }
  void setRate(double rate) override {
    widget_.Player().SetRate(rate);
    widget_.ShowRate(rate);
  }

 private:
  // Not owned: the widget must outlive every controls object made for it.
  MediaPlayerWidget& widget_;
};

}  // namespace

MediaPlayerWidget::MediaPlayerWidget(QWidget* parent) : QWidget(parent) {
  BuildControlBar();
  ConnectPlayback();
}

void MediaPlayerWidget::ConnectPlayback() {
  playback_.onOpened = [this] {
    // Until SetEvents gives a listener, state changes are dropped, not kept for later.
    if (events_ != nullptr) events_->OnOpenStateChange(OpenState::kOpen);
  };
  playback_.onLoading = [this] {
    if (events_ != nullptr) events_->OnOpenStateChange(OpenState::kOpening);
  };
  playback_.onPlayState = [this](AudioPlayback::State state) { ReportPlayState(state); };
  // The bar's range is the length in milliseconds, so its values go to SetPosition without
  // scaling.
  playback_.onDuration = [this](std::int64_t ms) { seek_->setRange(0, static_cast<int>(ms)); };
}

void MediaPlayerWidget::BuildControlBar() {
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(2);
  const auto button = [this, bar](Transport kind, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setIcon(TransportIcon(kind, palette().color(QPalette::ButtonText)));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  play_ = button(Transport::kPlay, tr("Play"));
  pause_ = button(Transport::kPause, tr("Pause"));
  stop_ = button(Transport::kStop, tr("Stop"));
  seek_ = new SeekBar(this);
  seek_->setToolTip(tr("Position"));
  // The stretch of 1 gives the seek bar the spare width.
  bar->addWidget(seek_, 1);
  rate_ = new QLabel(this);
  rate_->setToolTip(tr("Speed"));
  rate_->hide();
  bar->addWidget(rate_);
  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setRange(0, 100);
  // Set before valueChanged is connected, so building the bar makes no call to SetVolume.
  volume_->setValue(100);
  volume_->setFixedWidth(56);
  volume_->setToolTip(tr("Volume"));
  bar->addWidget(volume_);

  connect(play_, &QToolButton::clicked, this, [this] { playback_.Play(); });
  connect(pause_, &QToolButton::clicked, this, [this] { playback_.Pause(); });
  connect(stop_, &QToolButton::clicked, this, [this] {
    playback_.Stop();
    seek_->ShowPosition(0);
  });
  seek_->SetSeek([this](int ms) { playback_.SetPosition(ms); });
  connect(volume_, &QSlider::valueChanged, this,
          [this](int value) { playback_.SetVolume(static_cast<double>(value) / 100.0); });
}

void MediaPlayerWidget::ShowRate(double rate) {
  // Three significant digits without trailing zeros: 1.25 gives 1.25× and 1.50 gives 1.5×.
  rate_->setText(QStringLiteral("%1×").arg(rate, 0, 'g', 3));
  rate_->setVisible(rate != 1.0);
}

void MediaPlayerWidget::ReportPlayState(AudioPlayback::State state) {
  // During play the bar follows the core's readings in currentPosition. A pause or stop takes one
  // reading here, ahead of the listener check, so the bar is right with no listener too.
  if (state != AudioPlayback::State::kPlaying) {
    seek_->ShowPosition(static_cast<int>(playback_.Position()));
  }
  if (events_ == nullptr) return;
  switch (state) {
    case AudioPlayback::State::kPlaying:
      events_->OnPlayStateChange(PlayerState::kPlaying);
      break;
    case AudioPlayback::State::kPaused:
      events_->OnPlayStateChange(PlayerState::kPaused);
      break;
    case AudioPlayback::State::kStopped:
      events_->OnPlayStateChange(PlayerState::kStopped);
  }
}

std::shared_ptr<TransportControls> MediaPlayerWidget::controls() {
  // Each call makes a new object, but they hold no state of their own and act on the same
  // playback.
  return std::make_shared<PlaybackControls>(*this);
}

void MediaPlayerWidget::openRecording(std::string_view path) {
  // MediaSource needs an absolute path. The native form passes the name's bytes on unchanged, so
  // one that is not UTF-8 survives.
  playback_.Open(std::filesystem::absolute(ResolveHostPath(path)).native());
}

std::shared_ptr<MediaItem> MediaPlayerWidget::currentMedia() {
  // Null tells the caller that no recording is open; the item itself is given no details of the
  // recording.
  if (!playback_.HasSource()) return nullptr;
  return std::make_shared<MediaItem>();
}

}  // namespace vellumo::qt
