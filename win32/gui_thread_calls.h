// Calls handed to the GUI thread from other threads, through a message-only window's queue: how a
// worker's result becomes an event the program handles in turn.
#pragma once

#include <windows.h>

#include <functional>

namespace vellumo::win32 {

class GuiThreadCalls {
 public:
  GuiThreadCalls();  // on the GUI thread
  ~GuiThreadCalls();
  GuiThreadCalls(const GuiThreadCalls&) = delete;
  GuiThreadCalls& operator=(const GuiThreadCalls&) = delete;
  // From any thread: `call` runs on the GUI thread, after what is queued before it.
  void Post(std::function<void()> call);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace vellumo::win32
