#include "qt/drawn_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <functional>

namespace vellumo::qt {
namespace {

constexpr int kSide = 16;

// Drawing costs less than reading a picture: the style's own icons are pictures, and reading any
// picture has the image reader load every image plugin on the machine to ask whether it knows
// the format, with the libraries behind them (TIFF, WebP, MNG…).
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
  const qreal ratio = qApp->devicePixelRatio();
  QPixmap pixmap(QSize(kSide, kSide) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon TransportIcon(Transport kind, const QColor& colour) {
  return DrawnIcon([&](QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    switch (kind) {
      case Transport::kPlay:
        painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
        break;
      case Transport::kPause:
        painter.drawRect(QRectF(3, 2, 4, 12));
        painter.drawRect(QRectF(9, 2, 4, 12));
        break;
      case Transport::kStop:
        painter.drawRect(QRectF(3, 3, 10, 10));
        break;
    }
  });
}

QIcon FolderIcon(bool open) {
  return DrawnIcon([&](QPainter& painter) {
    painter.setPen(QPen(QColor(0x9A, 0x74, 0x1C), 1.0));
    painter.setBrush(QColor(0xF2, 0xD2, 0x7A));
    // The back with its tab, then (open) a front leaning forward or (closed) the same front flat.
    painter.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5),
                                   QPointF(14.5, 5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    if (open) {
      painter.drawPolygon(QPolygonF(
          {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    } else {
      painter.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    }
  });
}

}  // namespace vellumo::qt
