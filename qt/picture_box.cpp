#include "qt/picture_box.h"

#include <QPainter>

#include "qt/picture_decoding.h"

namespace vellumo::qt {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetPicture(QPixmap picture) {
  picture_ = std::move(picture);
  scaled_ = QPixmap();
  update();
}

void PictureWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scaled_ = QPixmap();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  // The area is opaque, picture or not: what lies beneath it (the page counter) never shows.
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (picture_.isNull()) return;
  if (scaled_.isNull()) {
    scaled_ = picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  painter.drawPixmap((width() - scaled_.width()) / 2, 0, scaled_);
}

void QtPictureBox::showPicture(std::string_view jpegBytes) {
  if (jpegBytes == shownBytes_ && !jpegBytes.empty()) return;  // already on show: decode once
  shownBytes_ = jpegBytes;
  widget_.SetPicture(QPixmap::fromImage(DecodePicture(jpegBytes)));
}

}  // namespace vellumo::qt
