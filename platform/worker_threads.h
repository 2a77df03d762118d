// A front end's own worker threads (decoding sound, listening to a microphone, scoring): each
// runs its work to the end and is joined once it has ended, so that they do not pile up; all are
// joined when their owner goes. What a worker makes reaches the GUI thread by the front end's own
// queue.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace vellumo {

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

}  // namespace vellumo
