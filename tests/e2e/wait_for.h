// Waits for a condition while the event loop runs, instead of sleeping a fixed time.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

#include "qt/picture_box.h"
#include "qt/vellumo_app.h"

namespace vellumo::qt {

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

// Runs start-up and waits until both windows are on screen.
inline bool StartAndShowBothWindows(VellumoApp& app) {
  app.Start();
  return QTest::qWaitForWindowExposed(&app.PlayWindow().window) &&
         QTest::qWaitForWindowExposed(&app.ReadingWindow().window);
}

// The picture the box shows once its decoding, which runs on a worker, is done.
inline const QImage& ShownPicture(const PictureWidget& box) {
  WaitFor([&] { return !box.IsDecoding(); });
  return box.Picture();
}

// The size a picture of `whole` pixels is shown at in the box: decoded to fit it (above the
// buttons that stand over its foot), never enlarged.
inline QSize FittedIn(const PictureWidget& box, QSize whole) {
  return whole.scaled(box.BoxPixels(), Qt::KeepAspectRatio).boundedTo(whole);
}

}  // namespace vellumo::qt
