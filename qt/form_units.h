// A window's units made from its table: one widget a row, placed at its design rectangle, with
// its caption and shown as the row says, stacked in the table's order, and its presses carried to
// the program.
#pragma once

#include <QWidget>

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lesson/window_units.h"

namespace vellumo::qt {

class FormUnits {
 public:
  FormUnits(QWidget& window, std::span<const UnitRow> rows);

  // The widget of the unit named `id`, as the type its kind makes.
  template <class W>
  W* Get(std::string_view id) const {
    return static_cast<W*>(Widget(id));
  }
  // Each button's press, as its row says what it does.
  void ConnectPresses(const std::function<void(UnitPress)>& pressed) const;

 private:
  QWidget* Widget(std::string_view id) const;

  std::vector<std::pair<UnitRow, QWidget*>> units_;
};

}  // namespace vellumo::qt
