/*
 * Starts from a copy of the widget's own palette and overrides four colour roles, leaving its
 * other roles as they were.
 */
#include "qt/white_background.h"

#include <QPalette>

namespace vellumo::qt {

void SetWhiteBackground(QWidget& widget) {
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
    palette.setColor(role, Qt::white);
  }
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
    palette.setColor(role, Qt::black);
  }
  widget.setPalette(palette);
}

}  // namespace vellumo::qt
