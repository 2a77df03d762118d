// How long the GUI thread left the window without an answer: a heartbeat every 5 ms, and the
// longest time between two beats.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace vellumo::qt {

class StallMeter {
 public:
  StallMeter() {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, sinceBeat_.elapsed() - kBeatMs);
      sinceBeat_.restart();
    });
    sinceBeat_.start();
    heartbeat_.start(kBeatMs);
  }
  qint64 LongestMs() const { return std::max(longest_, sinceBeat_.elapsed() - kBeatMs); }

 private:
  static constexpr qint64 kBeatMs = 5;
  QTimer heartbeat_;
  QElapsedTimer sinceBeat_;
  qint64 longest_ = 0;
};

}  // namespace vellumo::qt
