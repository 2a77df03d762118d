// Waits for a condition while the event loop runs, instead of sleeping a fixed time.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace vellumo::qt {

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

}  // namespace vellumo::qt
