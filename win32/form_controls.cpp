/*
 * Turns the button and label rows of a unit table into child controls of one window, then applies
 * the table's stacking and press actions to them. Controls are looked up by their row's id, while
 * rows of other kinds are resolved through the caller's lookup when stacking. The span of rows is
 * kept and not copied, so the table must outlive this object.
 */
#include "win32/form_controls.h"

#include <cstdlib>
#include <optional>

namespace vellumo::win32 {

FormControls::FormControls(FormWindow& window, std::span<const UnitRow> rows)
    : window_(window), rows_(rows) {
  for (const UnitRow& row : rows) {
    if (row.kind != UnitKind::kButton && row.kind != UnitKind::kLabel) continue;
    const bool button = row.kind == UnitKind::kButton;
    // Constructed in place from the two tuples; a deque leaves its elements where they are when it
    // grows at the end, so references given out by Unit() stay good.
    controls_.emplace_back(
        std::piecewise_construct, std::forward_as_tuple(row),
        std::forward_as_tuple(window, button ? L"BUTTON" : L"STATIC",
                              button ? BS_PUSHBUTTON : SS_CENTER, row.rect, row.caption));
    controls_.back().second.setVisible(row.shown);
  }
}

ControlUnit& FormControls::Unit(std::string_view id) {
  for (auto& [row, control] : controls_) {
    if (row.id == id) return control;
  }
  std::abort();  // a unit the window's table does not have: a fault of the program's own
}

void FormControls::Stack(const std::function<HWND(std::string_view)>& handleOf) {
  // Each raised above the ones after it, from the bottom up.
  for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
    const bool control = row->kind == UnitKind::kButton || row->kind == UnitKind::kLabel;
    const HWND unit = control ? Unit(row->id).Handle() : handleOf(row->id);
    if (unit == nullptr) continue;
    // Rows A, B, C are raised in the order C, B, A, which leaves A on top.
    SetWindowPos(unit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void FormControls::ConnectPresses(const std::function<void(UnitPress)>& pressed) {
  for (auto& [row, control] : controls_) {
    if (row.press == UnitPress::kNothing) continue;
    window_.OnCommand(control.Id(), [pressed, press = row.press](int) { pressed(press); });
  }
}

Rect UnitRect(std::string_view id) {
  const std::optional<UnitRow> row = UnitNamed(id);
  return row ? row->rect : Rect{};
}

}  // namespace vellumo::win32
