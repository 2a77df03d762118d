#include "qt/picture_box.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

#include "platform/host_file_system.h"
#include "qt/picture_decoding.h"

namespace vellumo::qt {
namespace {

// Enough for the pages a reader turns between and the marked pages of a lesson; fewer when the
// pictures are big (scans on a large screen are tens of megabytes each decoded): the oldest go
// first, and a page not kept is decoded when it is turned to, on a worker as ever.
constexpr std::size_t kPicturesKept = 12;
constexpr qsizetype kKeptBytes = qsizetype{64} << 20;

// Tells pictures apart by their bytes without keeping them.
std::size_t KeyOf(std::string_view bytes) {
  return std::hash<std::string_view>()(bytes) ^ bytes.size();
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&decoding_, &QFutureWatcherBase::finished, this, [this] {
    decodingUnderWay_ = false;
    if (decoding_.isCanceled()) return;
    Keep(decoding_.result());
    SetPicture(decoding_.result().picture);
  });
}

QSize PictureWidget::LargestShown() const {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QSize size =
      screen != nullptr ? screen->size() * screen->devicePixelRatio() : QSize(4096, 4096);
  const int side = std::max(size.width(), size.height());  // the screen may be turned
  return {side, side};
}

const PictureWidget::Decoded* PictureWidget::Kept(std::size_t key) const {
  for (const Decoded& decoded : kept_) {
    if (decoded.key == key) return &decoded;
  }
  return nullptr;
}

const PictureWidget::Decoded* PictureWidget::KeptAs(std::string_view path) const {
  for (const Decoded& decoded : kept_) {
    if (!path.empty() && decoded.path == path) return &decoded;
  }
  return nullptr;
}

void PictureWidget::Keep(const Decoded& decoded) {
  for (Decoded& kept : kept_) {
    if (kept.key != decoded.key) continue;
    if (kept.path.empty()) kept.path = decoded.path;  // shown first, now known by its path too
    return;
  }
  kept_.push_front(decoded);
  qsizetype bytes = 0;
  for (const Decoded& kept : kept_) bytes += kept.picture.sizeInBytes();
  while (kept_.size() > 1 && (kept_.size() > kPicturesKept || bytes > kKeptBytes)) {
    bytes -= kept_.back().picture.sizeInBytes();
    kept_.pop_back();
  }
}

void PictureWidget::ShowDecoded(std::string bytes) {
  const std::size_t key = KeyOf(bytes);
  waitingFor_.reset();                             // a later call wins
  if (!bytes.empty() && key == shownKey_) return;  // already on show: decode once
  shownKey_ = key;
  if (const Decoded* kept = Kept(key)) {
    decoding_.cancel();
    decodingUnderWay_ = false;
    SetPicture(kept->picture);
    return;
  }
  // A new decoding replaces the one under way, whose picture is then never shown.
  decodingUnderWay_ = true;
  decoding_.setFuture(QtConcurrent::run([bytes = std::move(bytes), key, largest = LargestShown()] {
    return Decoded{key, bytes.empty() ? QImage() : DecodePicture(bytes, largest), {}};
  }));
}

void PictureWidget::Prepare(std::string path, std::string hostPath) {
  if (KeptAs(path) != nullptr || !preparing_.insert(path).second) return;
  auto* watcher = new QFutureWatcher<Decoded>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
    preparing_.erase(path);
    const Decoded decoded = watcher->result();
    if (!decoded.picture.isNull()) Keep(decoded);
    if (waitingFor_ == path) {
      waitingFor_.reset();
      shownKey_ = decoded.key;
      SetPicture(decoded.picture);
    }
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run([path, hostPath, largest = LargestShown()] {
    const std::string bytes = HostFileSystem().ReadWholeFile(hostPath).value_or(std::string());
    return Decoded{KeyOf(bytes), bytes.empty() ? QImage() : DecodePicture(bytes, largest), path};
  }));
}

bool PictureWidget::ShowPrepared(const std::string& path) {
  const Decoded* kept = KeptAs(path);
  if (kept == nullptr && !preparing_.contains(path)) return false;
  // What was being decoded for the page before is not shown now.
  decoding_.cancel();
  decodingUnderWay_ = false;
  if (kept != nullptr) {
    waitingFor_.reset();
    if (shownKey_ != kept->key) {
      shownKey_ = kept->key;
      SetPicture(kept->picture);
    }
  } else {
    waitingFor_ = path;
  }
  return true;
}

void PictureWidget::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  scaled_ = QImage();
  update();
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scaled_ = QImage();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  // The area is opaque, picture or not: what lies beneath it (the page counter) never shows.
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (picture_.isNull()) return;
  if (scaled_.isNull()) {
    scaled_ = picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  painter.drawImage((width() - scaled_.width()) / 2, 0, scaled_);
}

void QtPictureBox::showPicture(std::string jpegBytes) {
  widget_.ShowDecoded(std::move(jpegBytes));
}

void QtPictureBox::preparePicture(std::string_view path) {
  std::error_code error;
  const std::filesystem::path file = ResolveHostPath(path);
  if (std::filesystem::is_regular_file(file, error))
    widget_.Prepare(std::string(path), file.string());
}

bool QtPictureBox::showPreparedPicture(std::string_view path) {
  return widget_.ShowPrepared(std::string(path));
}

}  // namespace vellumo::qt
