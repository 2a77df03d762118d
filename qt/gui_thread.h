// Calls from the Qt front end's worker threads to the GUI thread.
#pragma once

#include <QMetaObject>
#include <QObject>

#include "platform/worker_threads.h"

namespace vellumo::qt {

using vellumo::WorkerThreads;

// Runs `call` on the thread `context` lives in, after what is queued there; dropped if `context`
// is destroyed first.
template <class Call>
void OnGuiThread(QObject* context, Call call) {
  QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

}  // namespace vellumo::qt
