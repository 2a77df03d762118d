#include "qt/picture_box.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>

#include "platform/host_file_system.h"
#include "qt/page_cache.h"
#include "qt/picture_decoding.h"

namespace vellumo::qt {
namespace {

// Enough for the pages a reader turns between and the marked pages of a lesson; fewer when the
// pictures are big (scans on a large screen are tens of megabytes each decoded): the oldest go
// first, and a page not kept is decoded when it is turned to, on a worker as ever.
constexpr std::size_t kPicturesKept = 12;
constexpr qsizetype kKeptBytes = qsizetype{64} << 20;

// How long a resize rests before the picture on show is decoded again for the bigger box.
constexpr int kResizeRestMs = 250;

// Tells pictures apart by their bytes without keeping them.
std::size_t KeyOf(std::string_view bytes) {
  return std::hash<std::string_view>()(bytes) ^ bytes.size();
}

// A worker decoding pages runs after the window and the sound when they want the processor too:
// on a machine with two cores a scan decoded at full speed beside them made the window wait.
void GiveWayToTheWindow() {
#ifdef __linux__
  thread_local const bool lowered = [] {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10) == 0;
  }();
  static_cast<void>(lowered);
#endif
}

DecodedPicture DecodeThrough(PageCache* pages, std::string_view bytes, std::size_t key,
                             QSize fitIn) {
  return pages != nullptr ? pages->Decode(bytes, key, fitIn) : DecodePicture(bytes, fitIn);
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  workers_.setMaxThreadCount(1);
  connect(&decoding_, &QFutureWatcherBase::finished, this, [this] {
    decodingUnderWay_ = false;
    if (decoding_.isCanceled()) return;
    Keep(decoding_.result());
    SetPicture(decoding_.result().picture);
  });
  resized_.setSingleShot(true);
  resized_.setInterval(kResizeRestMs);
  connect(&resized_, &QTimer::timeout, this, &PictureWidget::SharpenShownPicture);
}

QSize PictureWidget::BoxPixels() const {
  const QSize room(width(), std::max(0, height() - clearFoot_));
  return (QSizeF(room) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

void PictureWidget::KeepFootClear(int pixels) {
  if (pixels == clearFoot_) return;
  clearFoot_ = pixels;
  scaled_ = QImage();
  update();
}

bool PictureWidget::CanDecodeAgain(const Decoded& decoded) const {
  return !decoded.hostPath.empty() || (shownBytes_ != nullptr && shownKey_ == decoded.key);
}

bool PictureWidget::SharperFits(const Decoded& decoded) const {
  if (!CanDecodeAgain(decoded) || decoded.picture.isNull()) return false;
  const QSize fit = decoded.whole.scaled(BoxPixels(), Qt::KeepAspectRatio).boundedTo(decoded.whole);
  return decoded.picture.width() + 1 < fit.width();  // a pixel's rounding is no loss
}

PictureWidget::Decoded* PictureWidget::Kept(std::size_t key) {
  for (Decoded& decoded : kept_) {
    if (decoded.key == key) return &decoded;
  }
  return nullptr;
}

const PictureWidget::Decoded* PictureWidget::KeptAs(std::string_view path) const {
  for (const Decoded& decoded : kept_) {
    for (const std::string& as : decoded.paths) {
      if (as == path) return &decoded;
    }
  }
  return nullptr;
}

void PictureWidget::Keep(Decoded decoded) {
  if (Decoded* kept = Kept(decoded.key)) {
    for (std::string& path : decoded.paths) {
      if (std::find(kept->paths.begin(), kept->paths.end(), path) == kept->paths.end())
        kept->paths.push_back(std::move(path));
    }
    if (decoded.picture.width() > kept->picture.width()) kept->picture = decoded.picture;
    if (kept->hostPath.empty()) kept->hostPath = decoded.hostPath;
  } else {
    kept_.push_front(std::move(decoded));
  }
  // A picture shown from its bytes and not a page of the lesson (the window's first picture, the
  // cover of a lesson without pages) is decoded again if it is shown again: kept, it would hold
  // a box's worth of pixels for the rest of the lesson.
  kept_.remove_if(
      [this](const Decoded& kept) { return kept.paths.empty() && kept.key != shownKey_; });
  // A picture decoded sharper takes more room too.
  qsizetype bytes = 0;
  for (const Decoded& kept : kept_) bytes += kept.picture.sizeInBytes();
  while (kept_.size() > 1 && (kept_.size() > kPicturesKept || bytes > kKeptBytes)) {
    bytes -= kept_.back().picture.sizeInBytes();
    kept_.pop_back();
  }
}

void PictureWidget::KeepPagesIn(std::filesystem::path folder) {
  pages_ = std::make_shared<PageCache>(std::move(folder));
}

void PictureWidget::ShowDecoded(std::string bytes) {
  const std::size_t key = KeyOf(bytes);
  waitingFor_.reset();                             // a later call wins
  if (!bytes.empty() && key == shownKey_) return;  // already on show: decode once
  shownKey_ = key;
  shownBytes_ = std::make_shared<const std::string>(std::move(bytes));
  if (const Decoded* kept = Kept(key)) {
    decoding_.cancel();
    decodingUnderWay_ = false;
    SetPicture(kept->picture);
    if (SharperFits(*kept)) Decode(shownBytes_, key);
    return;
  }
  Decode(shownBytes_, key);
}

void PictureWidget::Decode(std::shared_ptr<const std::string> bytes, std::size_t key) {
  // A new decoding replaces the one under way, whose picture is then never shown.
  decodingUnderWay_ = true;
  decoding_.setFuture(QtConcurrent::run(
      &workers_, [bytes = std::move(bytes), key, fitIn = BoxPixels(), pages = pages_] {
        GiveWayToTheWindow();
        DecodedPicture decoded = DecodeThrough(pages.get(), *bytes, key, fitIn);
        return Decoded{key, std::move(decoded.picture), decoded.whole, {}, {}};
      }));
}

void PictureWidget::Prepare(std::string path, std::string hostPath) {
  if (const Decoded* kept = KeptAs(path); kept != nullptr && !SharperFits(*kept)) return;
  if (!preparing_.insert(path).second) return;
  auto* watcher = new QFutureWatcher<Decoded>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
    preparing_.erase(path);
    Decoded decoded = watcher->result();
    watcher->deleteLater();
    const std::size_t key = decoded.key;
    if (!decoded.picture.isNull()) Keep(std::move(decoded));
    const Decoded* kept = Kept(key);
    const QImage picture = kept != nullptr ? kept->picture : QImage();
    if (waitingFor_ == path) {
      waitingFor_.reset();
      shownKey_ = key;
      SetPicture(picture);
    } else if (shownKey_ == key && picture.width() > picture_.width()) {
      SetPicture(picture);  // decoded sharper for a bigger box
    }
  });
  watcher->setFuture(QtConcurrent::run(
      &workers_, [path, hostPath = std::move(hostPath), fitIn = BoxPixels(), pages = pages_] {
        GiveWayToTheWindow();
        const std::string bytes = HostFileSystem().ReadWholeFile(hostPath).value_or(std::string());
        const std::size_t key = KeyOf(bytes);
        DecodedPicture decoded = DecodeThrough(pages.get(), bytes, key, fitIn);
        return Decoded{key, std::move(decoded.picture), decoded.whole, {path}, hostPath};
      }));
}

bool PictureWidget::ShowPrepared(const std::string& path) {
  const Decoded* kept = KeptAs(path);
  if (kept == nullptr && !preparing_.contains(path)) return false;
  // What was being decoded for the page before is not shown now.
  decoding_.cancel();
  decodingUnderWay_ = false;
  shownBytes_.reset();
  if (kept == nullptr) {
    waitingFor_ = path;
    return true;
  }
  waitingFor_.reset();
  if (shownKey_ != kept->key) {
    shownKey_ = kept->key;
    SetPicture(kept->picture);
  }
  // Kept from a smaller box: shown at once, and sharper when decoded again for this one.
  if (SharperFits(*kept)) Prepare(path, kept->hostPath);
  return true;
}

void PictureWidget::SharpenShownPicture() {
  if (!shownKey_) return;
  const Decoded* shown = Kept(*shownKey_);
  if (shown == nullptr || !SharperFits(*shown)) return;
  if (!shown->hostPath.empty()) {
    Prepare(shown->paths.front(), shown->hostPath);
  } else {
    Decode(shownBytes_, *shownKey_);
  }
}

void PictureWidget::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  scaled_ = QImage();
  update();
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scaled_ = QImage();
  resized_.start();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  // The area is opaque, picture or not: what lies beneath it (the page counter) never shows.
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (picture_.isNull()) return;
  if (scaled_.isNull()) {
    // Decoded to fit the box already, the picture is drawn as it is.
    scaled_ = picture_.scaled(BoxPixels(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled_.setDevicePixelRatio(devicePixelRatioF());
  }
  const QSizeF shown = scaled_.deviceIndependentSize();
  painter.drawImage(QPointF((width() - shown.width()) / 2, 0), scaled_);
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
