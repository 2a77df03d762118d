// A window's buttons and labels made from its table, in the table's order; the table's stacking
// and presses applied to every unit the window has.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "lesson/window_units.h"
#include "win32/controls.h"

namespace vellumo::win32 {

class FormControls {
 public:
  FormControls(FormWindow& window, std::span<const UnitRow> rows);

  // The button or label named `id`.
  ControlUnit& Unit(std::string_view id);
  // Stacks the window's units as the table has them, topmost first; `handleOf` gives the window
  // of a unit of another kind (the board, the page picture, the lists, the player) by its id.
  void Stack(const std::function<HWND(std::string_view)>& handleOf);
  // Each button's press, as its row says what it does.
  void ConnectPresses(const std::function<void(UnitPress)>& pressed);

 private:
  FormWindow& window_;
  std::span<const UnitRow> rows_;
  std::deque<std::pair<UnitRow, ControlUnit>> controls_;
};

// The design rectangle of the unit named `id`.
Rect UnitRect(std::string_view id);

}  // namespace vellumo::win32
