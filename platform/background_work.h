// Work the GUI thread must not wait for (scoring a take), done on a worker: what it makes is
// handed back to the GUI thread as a call, in turn with the program's other events.
#pragma once

#include <functional>

namespace vellumo {

class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Runs `work` away from the GUI thread; the call it returns then runs on the GUI thread.
  virtual void RunInBackground(std::function<std::function<void()>()> work) = 0;
};

}  // namespace vellumo
