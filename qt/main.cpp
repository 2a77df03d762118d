// Vellumo's entry: the composition root that puts the core on Qt.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "qt/vellumo_app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vellumo"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vellumo/vellumo.ico")));
  // Closing either window ends the program through its own handler, not by Qt's last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);

  vellumo::qt::VellumoApp vellumo(vellumo::qt::DefaultStartFolder());
  vellumo.Start();
  QApplication::exec();
  return 0;
}
