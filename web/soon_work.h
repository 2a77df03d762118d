// Work the desktop does on a worker, done on the page between its events: a page has one thread,
// and what it hands back runs after it, as on the desktop.
#pragma once

#include <map>

#include "platform/background_work.h"

namespace vellumo::web {

class SoonWork : public BackgroundWork {
 public:
  SoonWork();
  ~SoonWork() override;
  SoonWork(const SoonWork&) = delete;
  SoonWork& operator=(const SoonWork&) = delete;

  void RunInBackground(std::function<std::function<void()>()> work) override;
  // The page's turn for work `number` came.
  static void Run(int number);

 private:
  std::map<int, std::function<std::function<void()>()>> waiting_;
};

}  // namespace vellumo::web
