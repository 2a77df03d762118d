// Labels, buttons and timers as the core's units and timers.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

#include "platform/controls.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

// A label or push button; its caption is the widget's text.
class QtUnit : public QtPlaced<Unit> {
 public:
  using QtPlaced::QtPlaced;
  std::string caption() const override;
  void setCaption(std::string_view caption) override;
};

// A repeating timer: interval 0 stops it, and arming it while armed keeps the countdown running.
class QtTimer : public Timer {
 public:
  QtTimer(Qt::TimerType precision, int interval);
  void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }
  int interval() const override { return interval_; }
  void setInterval(int ms) override;

 private:
  QTimer timer_;
  int interval_ = 0;
  std::function<void()> tick_;
};

}  // namespace vellumo::qt
