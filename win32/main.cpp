// Vellumo's entry on Windows: the composition root that puts the core on Win32.
//   Vellumo.exe [--fresh] [--microphone SOUND] [FOLDER | RECORDING]
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/wide_text.h"
#include "win32/resources.h"
#include "win32/settings_file.h"
#include "win32/vellumo_win32.h"

namespace {

// A window program has no terminal of its own: a line goes to the console it was started from,
// if any, and to a debugger.
void Say(const std::string& text) {
  const std::string line = text + "\n";
  OutputDebugStringW(vellumo::WideFromUtf8(line).c_str());
  static const bool console = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  if (console) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
  }
}

}  // namespace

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
  vellumo::win32::SettingsFile file;
  vellumo::LearnerSettings settings(file);
  const vellumo::StartUp start =
      vellumo::PlanStartUp(arguments, vellumo::win32::DefaultStartFolder(), settings);
  for (const std::string& line : start.said) Say(line);

  int exitCode = 0;
  {
    vellumo::win32::VellumoWin32 vellumo(&settings, start.place.microphoneFile);
    vellumo.StartAt(start.place, start.remembered);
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
