#include "qt/picture_box.h"

#include <QPainter>

#include "qt/qt_convert.h"

namespace vellumo::qt {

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
  if (picture_.isNull()) return;
  if (scaled_.isNull()) {
    scaled_ = picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QPainter painter(this);
  painter.drawPixmap((width() - scaled_.width()) / 2, 0, scaled_);
}

void QtPictureBox::showPicture(std::string_view jpegBytes) {
  if (jpegBytes == shownBytes_ && !jpegBytes.empty()) return;  // already on show: decode once
  shownBytes_ = jpegBytes;
  QPixmap picture;
  if (!jpegBytes.empty()) {
    picture.loadFromData(reinterpret_cast<const uchar*>(jpegBytes.data()),
                         static_cast<uint>(jpegBytes.size()));
  }
  widget_.SetPicture(std::move(picture));
}

}  // namespace vellumo::qt
