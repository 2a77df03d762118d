// Vellumo's entry on Windows: the composition root that puts the core on Win32.
//   Vellumo.exe [--fresh] [--microphone SOUND] [FOLDER | RECORDING]
//   Vellumo.exe --make-lrc [--write] [--gbk] [--quiet] RECORDING [TEXT.txt]...
//   Vellumo.exe --help | --version
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/make_lrc.h"
#include "app/start_up.h"
#include "platform/host_file_saving.h"
#include "platform/host_file_system.h"
#include "platform/wide_text.h"
#include "win32/console_text.h"
#include "win32/resources.h"
#include "win32/settings_file.h"
#include "win32/sound_decoding.h"
#include "win32/vellumo_win32.h"

namespace {

using vellumo::win32::ConsoleStream;
using vellumo::win32::WriteToConsole;

void Say(const std::string& line) {
  WriteToConsole(ConsoleStream::kError, line + "\n");
}

// Lesson texts for the recordings the command line names, with no window: the message loop runs
// the decodings and ends with the exit code.
int MakeLessonTexts(vellumo::LrcRequest request) {
  vellumo::HostFileSystem files;
  vellumo::HostFileSaving saving;
  vellumo::HostCacheFolder cache(vellumo::win32::CacheFolderPath());
  vellumo::win32::Win32SoundDecoder decoder;
  const std::unique_ptr<vellumo::SphinxSpeechEngine> speech =
      vellumo::win32::SpeechEngineBesideProgram();
  vellumo::LrcMaker maker(
      std::move(request), {files, saving, decoder, &cache, speech.get()},
      [](std::string_view bytes) { WriteToConsole(ConsoleStream::kOutput, bytes); },
      [](std::string_view line) { Say(std::string(line)); },
      [](int code) { PostQuitMessage(code); });
  maker.Start();
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The arguments as UTF-8, the program's bytes for names on Windows.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(vellumo::Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

// What the command line asks for without the windows (--help, --version, --make-lrc), done; the
// exit code, or nullopt when the windows start.
std::optional<int> AnswerWithoutWindows(const std::vector<std::string>& arguments) {
  if (const std::optional<std::string> answer = vellumo::CommandLineAnswer(
          arguments, VELLUMO_VERSION, vellumo::win32::SettingsFile().Where(),
          vellumo::win32::DemoFolder().value_or(""))) {
    WriteToConsole(ConsoleStream::kOutput, *answer);
    return 0;
  }
  std::string error;
  std::optional<vellumo::LrcRequest> request = vellumo::LrcRequestOf(arguments, error);
  if (!request) return std::nullopt;
  if (!error.empty()) {
    Say(error);
    return 2;
  }
  return MakeLessonTexts(std::move(*request));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::vector<std::string> arguments = Arguments();
  if (const std::optional<int> code = AnswerWithoutWindows(arguments)) {
    CoUninitialize();
    return *code;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  vellumo::win32::FormWindow::RegisterClassOnce(
      instance, LoadIconW(instance, MAKEINTRESOURCEW(kIconResource)));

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
