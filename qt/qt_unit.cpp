/*
 * Gives the core captions and timers on top of Qt. The widget's real type is found by a cast at
 * each call, so one class serves labels and buttons; any other widget reads as an empty caption
 * and ignores a new one.
 */
#include "qt/qt_unit.h"

#include <QAbstractButton>
#include <QLabel>

#include "qt/qt_convert.h"

namespace vellumo::qt {

std::string QtUnit::caption() const {
  if (const auto* label = qobject_cast<const QLabel*>(&widget_)) return ToUtf8(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget_)) {
    return ToUtf8(button->text());
  }
  return {};
}

void QtUnit::setCaption(std::string_view caption) {
  if (auto* label = qobject_cast<QLabel*>(&widget_)) label->setText(ToQString(caption));
  if (auto* button = qobject_cast<QAbstractButton*>(&widget_)) button->setText(ToQString(caption));
}

QtTimer::QtTimer(Qt::TimerType precision, int interval) {
  timer_.setTimerType(precision);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The timer may be armed before SetTick has given it a handler.
    if (tick_) tick_();
  });
  setInterval(interval);
}

void QtTimer::setInterval(int ms) {
  // A negative interval counts as 0 and stops the timer.
  interval_ = ms > 0 ? ms : 0;
  if (interval_ == 0) {
    timer_.stop();
  } else if (!timer_.isActive()) {
    timer_.start(interval_);
  }
}

}  // namespace vellumo::qt
