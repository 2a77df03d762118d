// Where the program starts: `vellumo [FOLDER | RECORDING]` starts in that folder, or in the
// recording's folder with that lesson opened.
#pragma once

#include <QString>
#include <QStringList>

namespace vellumo::qt {

struct StartPlace {
  QString folder;
  QString recording;     // a file name in `folder` to open at start, or empty
  bool pointed = false;  // the user named the place: its lessons are listed at start
  QString problem;       // one line for stderr when the argument could not be used
};

// From the program's arguments (without the program's name); with none, or with one that names
// nothing, the start is in `defaultFolder`.
StartPlace StartPlaceFromArguments(const QStringList& arguments, const QString& defaultFolder);

}  // namespace vellumo::qt
