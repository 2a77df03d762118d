#include "qt/vellumo_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace vellumo::qt {
namespace {

std::string ResourceBytes(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

void QtProcessEnd::EndProcess(int exitCode) {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(exitCode);
}

VellumoApp::VellumoApp(const QString& startFolder)
    : program_(std::make_unique<Program>(
          play_.Form(), reading_.Form(),
          ProgramServices{files_, process_,
                          ResourceBytes(QStringLiteral(":/vellumo/cover.jpg"))})) {
  play_.Connect(*program_);
  reading_.Connect(*program_);
  play_.folderView->OpenFolder(startFolder);
}

VellumoApp::~VellumoApp() {
  program_->RunExitCleanUp();
}

void VellumoApp::Start() {
  program_->OnPlayWindowCreated();
  play_.window.show();
  // Moves from here on are the user's; the ones while the window first appears are not.
  QTimer::singleShot(0, &play_.window, [this] { play_.window.ReportMoves(); });
}

void VellumoApp::StartAt(const StartPlace& place) {
  Start();
  if (place.pointed) program_->ListAndOpen(QFile::encodeName(place.recording).toStdString());
}

QString DefaultStartFolder() {
  for (const char* candidate : {VELLUMO_INSTALLED_SAMPLES, VELLUMO_SOURCE_SAMPLES}) {
    const QString folder = QString::fromUtf8(candidate) + QStringLiteral("/demo");
    if (QDir(folder).exists()) return folder;
  }
  return QDir::homePath();
}

}  // namespace vellumo::qt
