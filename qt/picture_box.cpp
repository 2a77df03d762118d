#include "qt/picture_box.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "qt/picture_decoding.h"

namespace vellumo::qt {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&decoding_, &QFutureWatcherBase::finished, this, [this] {
    decodingUnderWay_ = false;
    if (!decoding_.isCanceled()) SetPicture(decoding_.result());
  });
}

void PictureWidget::ShowDecoded(std::string bytes) {
  // A new decoding replaces the one under way, whose picture is then never shown.
  decodingUnderWay_ = true;
  decoding_.setFuture(QtConcurrent::run([bytes = std::move(bytes)] {
    return DecodePicture(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }));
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

void QtPictureBox::showPicture(std::string_view jpegBytes) {
  if (jpegBytes == shownBytes_ && !jpegBytes.empty()) return;  // already on show: decode once
  shownBytes_ = jpegBytes;
  widget_.ShowDecoded(shownBytes_);
}

}  // namespace vellumo::qt
