// Vellumo's entry on Qt: the composition root that puts the core on Qt.
//   vellumo [FOLDER | RECORDING]
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>

#include "qt/start_place.h"
#include "qt/vellumo_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vellumo"));
  // The platform's own style where it has one; off screen there is none, and pictures of the
  // windows must not depend on the machine.
  if (QApplication::platformName() == QStringLiteral("offscreen")) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vellumo/vellumo.ico")));
  // Closing either window ends the program through its own handler, not by Qt's last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);

  const vellumo::qt::StartPlace start = vellumo::qt::StartPlaceFromArguments(
      QApplication::arguments().mid(1), vellumo::qt::DefaultStartFolder());
  if (!start.problem.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(start.problem));

  vellumo::qt::VellumoApp vellumo(start.folder);
  vellumo.StartAt(start);
  QApplication::exec();
  return 0;
}
