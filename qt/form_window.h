// A top-level window of the program: it reports its moves, resizes and closing to the core.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/controls.h"

namespace vellumo::qt {

class FormWindow : public QWidget {
 public:
  struct Handlers {
    std::function<void()> moved;
    std::function<void()> resized;
    std::function<bool()> mayClose;
    std::function<void()> destroyed;  // the window is going; the program ends
  };

  FormWindow(const Rect& designOuter, const QString& caption, Qt::WindowFlags frame);
  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // Gives the window, frame included, the rectangle `outer` in screen pixels. A window manager
  // tells the frame's size only once the window is mapped; the size is then set again so that
  // the outer rectangle is `outer` (unless the user has sized the window since).
  void PlaceOuter(const Rect& outer);
  // Puts the frame's top-left corner at (left, top), in screen pixels.
  void MoveOuterTo(int left, int top);
  // Reports moves from now on: the ones while the window first appears are not the user's.
  void ReportMoves() { reportMoves_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QMargins FrameNow();
  QSize ClientFor(const QMargins& frame) const;
  void FitToFrame();
  // Until the window manager has put the frame where it was asked to be, asks again: the frame's
  // margins and the client's place come in separate events, and on a busy machine the window
  // manager may settle the client where the frame was meant to stand.
  void HoldPlace();

  Handlers handlers_;
  Rect designOuter_;
  QMargins frame_;   // the frame the client size was last set for
  QPoint placedAt_;  // where the frame's top-left corner was last asked to be, or was moved to
  bool reportMoves_ = false;
  bool framed_ = false;  // the window manager has framed the window and it was fitted to the frame
  int placeRequests_ = 0;  // asked again for the place; 0 once the frame stands there
};

class QtWindow : public Window {
 public:
  explicit QtWindow(FormWindow& window) : window_(window) {}
  std::string caption() const override;
  void setCaption(std::string_view caption) override;
  Rect outerRect() const override;
  void moveOuterTo(int left, int top) override { window_.MoveOuterTo(left, top); }
  void placeOuter(const Rect& outer) override;
  Size clientSize() const override { return {window_.width(), window_.height()}; }
  void show() override { window_.show(); }

 private:
  FormWindow& window_;
};

}  // namespace vellumo::qt
