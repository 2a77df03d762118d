// Background work on Windows: a worker thread a job, the job's result posted to the GUI thread.
#pragma once

#include "platform/background_work.h"
#include "platform/worker_threads.h"
#include "win32/gui_thread_calls.h"

namespace vellumo::win32 {

class Win32BackgroundWork : public BackgroundWork {
 public:
  void RunInBackground(std::function<std::function<void()>()> work) override {
    workers_.Start([this, work = std::move(work)] { gui_.Post(work()); });
  }

 private:
  GuiThreadCalls gui_;
  WorkerThreads workers_;  // joined before the calls' window goes
};

}  // namespace vellumo::win32
