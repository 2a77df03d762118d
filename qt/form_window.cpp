#include "qt/form_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QWindow>

#include "qt/qt_convert.h"

namespace vellumo::qt {

FormWindow::FormWindow(const Rect& designOuter, const QString& caption, Qt::WindowFlags frame)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | frame) {
  setWindowTitle(caption);
  setWindowIcon(QIcon(":/vellumo/vellumo.ico"));
  PlaceOuter(designOuter);
}

void FormWindow::PlaceOuter(const Rect& outer) {
  // The platform window tells the frame's size once it exists; the client is what is left.
  (void)winId();
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  resize(outer.width - frame.left() - frame.right(), outer.height - frame.top() - frame.bottom());
  move(outer.left, outer.top);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (reportMoves_ && handlers_.moved) handlers_.moved();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (handlers_.resized) handlers_.resized();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (handlers_.mayClose && !handlers_.mayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (handlers_.destroyed) handlers_.destroyed();
}

std::string QtWindow::caption() const {
  return ToUtf8(window_.windowTitle());
}

void QtWindow::setCaption(std::string_view caption) {
  window_.setWindowTitle(ToQString(caption));
}

Rect QtWindow::outerRect() const {
  return ToRect(window_.frameGeometry());
}

}  // namespace vellumo::qt
