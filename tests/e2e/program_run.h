// The real program, started off screen as a user would start it, for what it says on stderr.
#pragma once

#include <QProcess>
#include <QTest>

#include <string>

#include "tests/e2e/wait_for.h"

namespace vellumo::qt {

struct ProgramRun {
  bool saidIt = false;   // `expected` appeared on stderr within 10 s
  QByteArray said;       // stderr up to half a second after that
  bool running = false;  // still running then: it started as usual
};

// Starts the program with `arguments` and its settings under `settingsHome` (never the user's own),
// waits for `expected` on stderr, and ends the program.
inline ProgramRun RunProgramUntilItSays(const QStringList& arguments, const QString& settingsHome,
                                        const QByteArray& expected) {
  QProcess vellumo;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsHome);
  vellumo.setProcessEnvironment(environment);
  vellumo.start(QStringLiteral(VELLUMO_PROGRAM), arguments);
  ProgramRun run;
  if (!vellumo.waitForStarted()) return run;
  run.saidIt = WaitFor(
      [&] {
        run.said += vellumo.readAllStandardError();
        return run.said.contains(expected);
      },
      10000);
  QTest::qWait(500);
  run.said += vellumo.readAllStandardError();
  run.running = vellumo.state() == QProcess::Running;
  vellumo.kill();
  vellumo.waitForFinished();
  return run;
}

struct CommandLineRun {
  bool finished = false;  // within two minutes
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program's command line as from a terminal with no display, its cache under
// `cacheHome` (never the user's own), to its end.
inline CommandLineRun RunCommandLine(const QStringList& arguments, const std::string& cacheHome) {
  QProcess made;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(cacheHome));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  made.setProcessEnvironment(environment);
  made.start(QStringLiteral(VELLUMO_PROGRAM), arguments);
  CommandLineRun run;
  run.finished = made.waitForFinished(120000);
  run.exitCode = made.exitCode();
  run.out = made.readAllStandardOutput().toStdString();
  run.err = made.readAllStandardError().toStdString();
  return run;
}

}  // namespace vellumo::qt
