#include "qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "qt/qt_convert.h"

namespace vellumo::qt {

FormWindow::FormWindow(const Rect& designOuter, const QString& caption, Qt::WindowFlags frame)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | frame) {
  setWindowTitle(caption);
  PlaceOuter(designOuter);
  // The frame is known once the window manager has framed the window, which it tells by no move
  // or resize of ours: the first exposure after it is the moment to look.
  windowHandle()->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    FitToFrame();
    HoldPlace();
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::PlaceOuter(const Rect& outer) {
  designOuter_ = outer;
  frame_ = FrameNow();
  resize(ClientFor(frame_));
  MoveOuterTo(outer.left, outer.top);
}

void FormWindow::MoveOuterTo(int left, int top) {
  // A maximised or full-screen window fills its screen; it keeps doing so until the learner
  // restores it.
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) return;
  placedAt_ = QPoint(left, top);
  placeRequests_ = 1;
  move(placedAt_);
}

void FormWindow::HoldPlace() {
  // A window manager that will not put it there (a screen's edge) is asked a few times only.
  constexpr int kMostRequests = 8;
  if (placeRequests_ == 0 || placeRequests_ > kMostRequests) return;
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) != 0) {
    return;
  }
  const QMargins frame = FrameNow();
  if (frame.isNull()) return;  // not framed yet: the place is asked for once it is
  // Where the frame is comes from the client's place and the margins, not from pos(): when the
  // margins arrive before the client's new place, pos() names the frame where the client is.
  if (geometry().topLeft() - QPoint(frame.left(), frame.top()) == placedAt_) {
    placeRequests_ = 0;
    return;
  }
  ++placeRequests_;
  move(placedAt_);
}

QMargins FormWindow::FrameNow() {
  (void)winId();  // the platform window, which knows the frame once it is mapped
  return windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
}

QSize FormWindow::ClientFor(const QMargins& frame) const {
  return {designOuter_.width - frame.left() - frame.right(),
          designOuter_.height - frame.top() - frame.bottom()};
}

void FormWindow::FitToFrame() {
  // Only the first framing is ours to fit: later frame changes come from maximising, full screen
  // and restoring, whose places belong to the window manager.
  if (framed_) return;
  const QMargins frame = FrameNow();
  if (frame == frame_) return;
  const QSize given = ClientFor(frame_);
  frame_ = frame;
  framed_ = true;
  if (size() != given) return;  // sized by the user (or maximized) since: leave it so
  const bool fixed = minimumSize() == maximumSize();
  if (fixed) {
    setFixedSize(ClientFor(frame));
  } else {
    resize(ClientFor(frame));
  }
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitToFrame();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitToFrame();
  HoldPlace();
  // A move is a new place of the frame; the window manager's settling on the place asked for is
  // none, nor are its steps on the way there.
  if (!reportMoves_ || placeRequests_ != 0 || pos() == placedAt_) return;
  placedAt_ = pos();
  if (handlers_.moved) handlers_.moved();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitToFrame();
  HoldPlace();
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

void QtWindow::placeOuter(const Rect& outer) {
  const QRect wanted(outer.left, outer.top, outer.width, outer.height);
  if (outer.width <= 0 || outer.height <= 0 ||
      QGuiApplication::screenAt(wanted.center()) == nullptr) {
    return;
  }
  window_.PlaceOuter(outer);
}

}  // namespace vellumo::qt
