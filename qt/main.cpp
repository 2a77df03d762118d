// Vellumo's entry on Qt: the composition root that puts the core on Qt.
//   vellumo [--fresh] [FOLDER | RECORDING]
//   vellumo --help | --version
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/start_up.h"
#include "qt/settings_file.h"
#include "qt/vellumo_app.h"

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

  vellumo::qt::VellumoApp vellumo(start.place.folder, &settings);
  vellumo.StartAt(start.place, start.remembered);
  QApplication::exec();
  return 0;
}
