/*
 * Holds the fixed tables that front ends build both windows from, and a lookup of one row by its
 * id. Rectangles come from the form headers, so a row only ties a place and a caption to an id, a
 * kind, a first visibility and a press. The arrays are compile-time constants, so the spans handed
 * out stay valid for the whole run and nobody owns or frees them.
 */
#include "lesson/window_units.h"

#include <array>

#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"

namespace vellumo {
namespace {

namespace play = play_window;
namespace reading = reading_window;

// The play window's list covers the state label and the button, as in the form; the clock label
// is hidden (its caption is the clock text).
constexpr std::array kPlayUnits{
    UnitRow{"folderBox", UnitKind::kFolderBox, play::kFolderBoxRect, "", true},
    UnitRow{"driveBox", UnitKind::kDriveBox, play::kDriveBoxRect, "", true},
    UnitRow{"lessonList", UnitKind::kLessonList, play::kLessonListRect, "", true},
    UnitRow{"clockLabel", UnitKind::kLabel, play::kClockLabelRect, play::kClockLabelCaption, false},
    UnitRow{"player", UnitKind::kPlayer, play::kPlayerRect, "", true},
    UnitRow{"playStateLabel", UnitKind::kLabel, play::kPlayStateLabelRect, play::kPlaying, true},
    UnitRow{"playPauseButton", UnitKind::kButton, play::kPlayPauseButtonRect, "", true,
            UnitPress::kPlayPause},
};

// The reading window's buttons wait hidden until the layout shows those that fit.
constexpr std::array kReadingUnits{
    UnitRow{"readingPlayPause", UnitKind::kButton, reading::kPlayPauseButtonRect,
            reading::kPlayPauseCaption, false, UnitPress::kPlayPause},
    UnitRow{"screenMode", UnitKind::kButton, reading::kScreenModeButtonRect, reading::kHalfMode,
            false, UnitPress::kScreenMode},
    UnitRow{"showPage", UnitKind::kButton, reading::kShowPageButtonRect, "", false,
            UnitPress::kShowPage},
    UnitRow{"previousPage", UnitKind::kButton, reading::kPreviousPageButtonRect,
            reading::kPreviousPageCaption, false, UnitPress::kPreviousPage},
    UnitRow{"nextPage", UnitKind::kButton, reading::kNextPageButtonRect, reading::kNextPageCaption,
            false, UnitPress::kNextPage},
    UnitRow{"board", UnitKind::kBoard, reading::kBoardRect, "", true},
    UnitRow{"pagePicture", UnitKind::kPicture, reading::kPagePictureRect, "", true},
    UnitRow{"pageCounter", UnitKind::kLabel, reading::kPageCounterRect,
            reading::kPageCounterCaption, true},
};

}  // namespace

std::span<const UnitRow> PlayWindowUnits() {
  return kPlayUnits;
}

std::span<const UnitRow> ReadingWindowUnits() {
  return kReadingUnits;
}

// Searches the play window's table first and returns the first match, so an id must stay unique
// across both tables: a reading window row that reused "playPauseButton" could not be reached
// here.
std::optional<UnitRow> UnitNamed(std::string_view id) {
  for (const std::span<const UnitRow> units : {PlayWindowUnits(), ReadingWindowUnits()}) {
    for (const UnitRow& row : units) {
      // Compares characters, not pointers, and case counts. The row is returned as a copy whose id
      // and caption still point at string constants.
      if (row.id == id) return row;
    }
  }
  return std::nullopt;
}

}  // namespace vellumo
