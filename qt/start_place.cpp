/*
 * Sorts the arguments into an outcome by count first, then by what the single one names on disk;
 * whatever can't be used keeps the default folder and carries a problem text.
 */
#include "qt/start_place.h"

#include <QFileInfo>

namespace vellumo::qt {

StartPlace StartPlaceFromArguments(const QStringList& arguments, const QString& defaultFolder) {
  if (arguments.isEmpty()) return {defaultFolder, {}, false, {}};
  if (arguments.size() > 1) {
    return {defaultFolder,
            {},
            false,
            QStringLiteral("vellumo: expected one folder or recording, got %1 arguments")
                .arg(arguments.size())};
  }
  const QFileInfo place(arguments.front());
  if (place.isDir()) return {place.absoluteFilePath(), {}, true, {}};
  // `/a/b/c.mp3` gives folder `/a/b` and recording `c.mp3`.
  if (place.isFile()) return {place.absolutePath(), place.fileName(), true, {}};
  return {defaultFolder,
          {},
          false,
          QStringLiteral("vellumo: no such folder or recording: %1").arg(arguments.front())};
}

}  // namespace vellumo::qt
