#include "win32/console_text.h"

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace vellumo::win32 {
namespace {

bool IsHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Where `stream` goes: the handle the program was given (redirected, or a console program's
// parent's console), else the console of the process that started it, once attached.
HANDLE StreamHandle(ConsoleStream stream) {
  const HANDLE given =
      GetStdHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (IsHandle(given)) return given;
  static const HANDLE parentConsole = [] {
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return parentConsole;
}

}  // namespace

void WriteToConsole(ConsoleStream stream, std::string_view text) {
  if (stream == ConsoleStream::kError) OutputDebugStringW(WideFromUtf8(text).c_str());
  const HANDLE handle = StreamHandle(stream);
  if (!IsHandle(handle)) return;
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    const std::wstring wide = WideFromUtf8(text);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace vellumo::win32
