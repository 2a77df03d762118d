// Vellumo's entry on Qt: the composition root that puts the core on Qt.
//   vellumo [--fresh] [--microphone SOUND] [FOLDER | RECORDING]
//   vellumo --make-lrc [--write] [--gbk] [--quiet] RECORDING [TEXT.txt]...
//   vellumo --help | --version
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/make_lrc.h"
#include "app/start_up.h"
#include "platform/host_file_saving.h"
#include "platform/host_file_system.h"
#include "qt/settings_file.h"
#include "qt/sound_decoding.h"
#include "qt/vellumo_app.h"

namespace {

// Lesson texts for the recordings the command line names, with no window: the event loop runs the
// decodings and ends with the exit code.
int MakeLessonTexts(vellumo::LrcRequest request) {
  vellumo::HostFileSystem files;
  vellumo::HostFileSaving saving;
  vellumo::HostCacheFolder cache(vellumo::qt::CacheFolderPath("envelopes"));
  vellumo::qt::GstSoundDecoder decoder;
  const std::string model = vellumo::SphinxSpeechEngine::ModelFolder(
      QCoreApplication::applicationDirPath().toStdString());
  std::optional<vellumo::SphinxSpeechEngine> speech;
  if (!model.empty()) speech.emplace(model);
  vellumo::LrcMaker maker(
      std::move(request), {files, saving, decoder, &cache, speech ? &*speech : nullptr},
      [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); },
      [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      },
      [](int code) { QCoreApplication::exit(code); });
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&maker] { maker.Start(); }, Qt::QueuedConnection);
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before any window or display is asked for.
  {
    const QCoreApplication noDisplay(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vellumo"));
    if (const std::optional<std::string> answer = vellumo::CommandLineAnswer(
            std::vector<std::string>(argv + 1, argv + argc), VELLUMO_VERSION,
            vellumo::qt::SettingsFile().Where(), vellumo::qt::DemoFolder().value_or(""))) {
      std::fputs(answer->c_str(), stdout);
      return 0;
    }
    std::string error;
    if (std::optional<vellumo::LrcRequest> request =
            vellumo::LrcRequestOf(std::vector<std::string>(argv + 1, argv + argc), error)) {
      if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
      }
      return MakeLessonTexts(std::move(*request));
    }
  }
  QApplication application(argc, argv);
  vellumo::qt::PrepareApplication();

  vellumo::qt::SettingsFile file;
  vellumo::LearnerSettings settings(file);
  // The arguments as the shell gave their bytes (Qt has taken its own options out): a name in
  // another encoding than the system's must still open.
  const vellumo::StartUp start = vellumo::PlanStartUp(
      std::vector<std::string>(argv + 1, argv + argc), vellumo::qt::DefaultStartFolder(), settings);
  for (const std::string& line : start.said) std::fprintf(stderr, "%s\n", line.c_str());

  vellumo::qt::VellumoApp vellumo(start.place.folder, &settings, start.place.microphoneFile);
  vellumo.StartAt(start.place, start.remembered);
  QApplication::exec();
  return 0;
}
