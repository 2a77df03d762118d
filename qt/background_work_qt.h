// Background work on Qt: a worker thread a job, the job's result queued to the GUI thread.
#pragma once

#include <QObject>

#include "platform/background_work.h"
#include "qt/gui_thread.h"

namespace vellumo::qt {

class QtBackgroundWork : public BackgroundWork {
 public:
  void RunInBackground(std::function<std::function<void()>()> work) override {
    QObject* context = &context_;
    workers_.Start([context, work = std::move(work)] { OnGuiThread(context, work()); });
  }

 private:
  QObject context_;
  WorkerThreads workers_;  // joined before the context goes
};

}  // namespace vellumo::qt
