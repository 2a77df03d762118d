/*
 * Runs function objects on the thread that created a message-only window, by posting them to that
 * window. Each call lives on the heap while its pointer travels in the message, and one side frees
 * it: Post when posting fails, the procedure once it has run, or the destructor for calls still
 * queued. Calls run only while the creating thread dispatches messages.
 */
#include "win32/gui_thread_calls.h"

#include <memory>

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoGuiThreadCalls";
constexpr UINT kCall = WM_APP + 1;

}  // namespace

GuiThreadCalls::GuiThreadCalls() {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = Procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);  // fails harmlessly when already registered
  hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
}

GuiThreadCalls::~GuiThreadCalls() {
  // Calls still queued are dropped with the window, unrun.
  MSG message;
  while (PeekMessageW(&message, hwnd_, kCall, kCall, PM_REMOVE)) {
    delete reinterpret_cast<std::function<void()>*>(message.lParam);
  }
  DestroyWindow(hwnd_);
}

void GuiThreadCalls::Post(std::function<void()> call) {
  auto owned = std::make_unique<std::function<void()>>(std::move(call));
  // Ownership passes to the queue only when posting succeeds; otherwise the call is freed here
  // unrun, and the caller is not told.
  if (PostMessageW(hwnd_, kCall, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

LRESULT CALLBACK GuiThreadCalls::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kCall) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Owned before it runs, so it is freed even if the call throws.
  const std::unique_ptr<std::function<void()>> call(
      reinterpret_cast<std::function<void()>*>(lParam));
  (*call)();
  return 0;
}

}  // namespace vellumo::win32
