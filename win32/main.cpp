// Vellumo's entry on Windows: the composition root that puts the core on Win32.
//   Vellumo.exe [FOLDER | RECORDING]
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/wide_text.h"
#include "win32/resources.h"
#include "win32/vellumo_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  vellumo::win32::FormWindow::RegisterClassOnce(
      instance, LoadIconW(instance, MAKEINTRESOURCEW(kIconResource)));

  // The arguments as UTF-8, the program's bytes for names on Windows.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(vellumo::Utf8FromWide(wide[i]));
  LocalFree(wide);
  const vellumo::StartPlace start =
      vellumo::StartPlaceFromArguments(arguments, vellumo::win32::DefaultStartFolder());
  if (!start.problem.empty()) {
    // A window program has no terminal of its own: the line goes to the console it was started
    // from, if any, and to a debugger.
    OutputDebugStringW(vellumo::WideFromUtf8(start.problem + "\n").c_str());
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      DWORD written = 0;
      const std::string line = start.problem + "\n";
      WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                &written, nullptr);
    }
  }

  int exitCode = 0;
  {
    vellumo::win32::VellumoWin32 vellumo(start.folder);
    vellumo.StartAt(start);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (vellumo.OnKey(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    exitCode = static_cast<int>(message.wParam);
  }
  CoUninitialize();
  return exitCode;
}
