// The real program, started off screen as a user would start it, for what it says on stderr.
#pragma once

#include <QProcess>
#include <QTest>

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

}  // namespace vellumo::qt
