// The units of both windows, declared once: each front end loops over these tables to make its
// own units and place them, and a press on a button comes back as what the table says it does.
// The tables are in stacking order, topmost first.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/controls.h"

namespace vellumo {

enum class UnitKind {
  kButton,
  kLabel,
  kPicture,
  kBoard,
  kFolderBox,
  kDriveBox,
  kLessonList,
  kPlayer,
};

// What a press on a button does.
enum class UnitPress {
  kNothing,
  kPlayPause,
  kScreenMode,
  kShowPage,
  kPreviousPage,
  kNextPage,
};

struct UnitRow {
  const char* id;  // the unit's name in every front end (the page's element id)
  UnitKind kind;
  Rect rect;            // the design rectangle, in client pixels
  const char* caption;  // the caption it is made with
  bool shown;           // shown when it is made
  UnitPress press = UnitPress::kNothing;
};

std::span<const UnitRow> PlayWindowUnits();
std::span<const UnitRow> ReadingWindowUnits();
// The row of the unit named `id` in either window; nullopt for no such unit.
std::optional<UnitRow> UnitNamed(std::string_view id);

}  // namespace vellumo
