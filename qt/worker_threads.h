// The Qt front end's own worker threads (decoding sound, listening to the microphone, scoring):
// each runs its work to the end and is joined once it has ended, so that they do not pile up; all
// are joined when their owner goes. What a worker makes reaches the GUI thread as a queued call.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace vellumo::qt {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  void Start(std::function<void()> work);

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::vector<Worker> workers_;
};

// Runs `call` on the thread `context` lives in, after what is queued there; dropped if `context`
// is destroyed first.
template <class Call>
void OnGuiThread(QObject* context, Call call) {
  QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

}  // namespace vellumo::qt
