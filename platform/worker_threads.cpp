/*
 * Gives each piece of work its own thread, and joins the ended ones at the next Start or, at the
 * latest, in the destructor.
 */
#include "platform/worker_threads.h"

namespace vellumo {

WorkerThreads::~WorkerThreads() {
  for (Worker& worker : workers_) worker.thread.join();
}

void WorkerThreads::Start(std::function<void()> work) {
  std::erase_if(workers_, [](Worker& worker) {
    if (!*worker.ended) return false;
    worker.thread.join();
    return true;
  });
  // Shared with the thread, as the vector may move its Worker meanwhile.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([work = std::move(work), ended] {
                        work();
                        *ended = true;
                      }),
                      ended});
}

}  // namespace vellumo
