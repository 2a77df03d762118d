// A widget placed on its window, as any of the core's placed ports (`Interface` derives from
// Placed): its rectangle is the widget's geometry, shown or hidden as the widget is.
#pragma once

#include <QWidget>

#include "qt/qt_convert.h"

namespace vellumo::qt {

template <class Interface, class Widget = QWidget>
class QtPlaced : public Interface {
 public:
  explicit QtPlaced(Widget& widget) : widget_(widget) {}
  Rect rect() const override { return ToRect(widget_.geometry()); }
  void setRect(const Rect& rect) override { widget_.setGeometry(ToQRect(rect)); }
  bool isVisible() const override { return !widget_.isHidden(); }
  void setVisible(bool visible) override { widget_.setVisible(visible); }

 protected:
  Widget& widget_;
};

}  // namespace vellumo::qt
