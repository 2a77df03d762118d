/*
 * Show keeps a copy of the picture and schedules a repaint; paintEvent draws from that copy, with
 * the marks over the waveform and the play line over both. The mouse handlers pass the left
 * button's x in widget coordinates to callbacks that may be unset.
 */
#include "qt/waveform_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt/qt_convert.h"

namespace vellumo::qt {

WaveformWidget::WaveformWidget(QWidget* parent) : QWidget(parent) {
  // Qt does not clear the background for an opaque widget, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  hide();
}

void WaveformWidget::Show(const WaveformPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  update();
}

void WaveformWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(kWaveformBackground));
  const int middle = height() / 2;
  // At height 104 the middle is 52 and full scale reaches about 50 pixels either way, leaving a 2
  // pixel margin.
  const double scale = (height() / 2.0 - 2.0) / 32767.0;
  painter.setPen(ToQColor(kWaveformColour));
  // `low` is read by the same index, so it needs at least as many entries as `high`.
  for (std::size_t x = 0; x < picture_.high.size(); ++x) {
    const int top = middle - static_cast<int>(picture_.high[x] * scale);
    const int bottom = middle - static_cast<int>(picture_.low[x] * scale);
    painter.drawLine(static_cast<int>(x), top, static_cast<int>(x), std::max(top, bottom));
  }
  QFont small = font();
  small.setPixelSize(kWaveformLabelPixels);
  painter.setFont(small);
  for (const WaveformMark& mark : picture_.marks) {
    const QColor colour = ToQColor(mark.current ? kWaveformCurrentMarkColour : kWaveformMarkColour);
    painter.setPen(QPen(colour, mark.current ? 2 : 1));
    painter.drawLine(mark.x, 0, mark.x, height());
    painter.drawText(mark.x + 3, 12, QString::fromStdString(mark.label));
  }
  // A negative playX means no play line.
  if (picture_.playX >= 0) {
    painter.setPen(ToQColor(kWaveformPlayColour));
    painter.drawLine(picture_.playX, 0, picture_.playX, height());
  }
}

void WaveformWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onPressed) onPressed(event->position().toPoint().x());
}

void WaveformWidget::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no button of its own, so the held ones are tested.
  if ((event->buttons() & Qt::LeftButton) && onDragged) onDragged(event->position().toPoint().x());
}

void WaveformWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onReleased) onReleased(event->position().toPoint().x());
}

}  // namespace vellumo::qt
