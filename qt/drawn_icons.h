// The few small symbols the windows show, drawn rather than read from pictures.
#pragma once

#include <QColor>
#include <QIcon>

namespace vellumo::qt {

enum class Transport { kPlay, kPause, kStop };

// The control bar's play, pause and stop symbols in `colour`.
QIcon TransportIcon(Transport kind, const QColor& colour);

// A folder, open or closed, in a folder's manila yellow on any palette.
QIcon FolderIcon(bool open);

}  // namespace vellumo::qt
