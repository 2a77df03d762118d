// Black text on white, whatever the desktop's colours: the folder box, the lesson list and the
// keys' panel read like paper.
#pragma once

#include <QWidget>

namespace vellumo::qt {

// Set through the palette rather than a style sheet, which would put the widget under a style of
// its own that costs at start-up and at every paint.
void SetWhiteBackground(QWidget& widget);

}  // namespace vellumo::qt
