// Vellumo's entry on Qt: the composition root that puts the core on Qt.
//   vellumo [--fresh] [FOLDER | RECORDING]
#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "qt/settings_file.h"
#include "qt/vellumo_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  vellumo::qt::PrepareApplication();

  // The arguments as the shell gave their bytes (Qt has taken its own options out): a name in
  // another encoding than the system's must still open.
  vellumo::StartPlace start = vellumo::StartPlaceFromArguments(
      std::vector<std::string>(argv + 1, argv + argc), vellumo::qt::DefaultStartFolder());
  if (!start.problem.empty()) std::fprintf(stderr, "%s\n", start.problem.c_str());

  // What the learner had last time, unless they start afresh; kept again at the end either way.
  vellumo::qt::SettingsFile settings;
  vellumo::Remembered remembered;
  if (start.fresh) {
    settings.Forget();
  } else if (!settings.Problem().empty()) {
    std::fprintf(stderr, "%s\n", settings.Problem().c_str());
  } else {
    const vellumo::RememberedRead read = vellumo::ReadRemembered(settings);
    if (read.damaged) {
      std::fprintf(stderr, "vellumo: some settings in %s could not be read; they start as new\n",
                   settings.Path().toLocal8Bit().constData());
    }
    remembered = read.values;
    vellumo::StartWhereLeftOff(start, remembered);
  }

  vellumo::qt::VellumoApp vellumo(start.folder, &settings);
  vellumo.StartAt(start, remembered);
  QApplication::exec();
  return 0;
}
