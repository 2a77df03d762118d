// Docking, laying out and switching the screen mode of the reading window.
#pragma once

#include "lesson/reading_window_form.h"
#include "platform/controls.h"
#include "platform/one_based_list.h"

namespace vellumo {

// Puts the reading window's left edge on the play window's right edge, the tops level.
void DockReadingWindow(Window& readingWindow, const Window& playWindow);

// After every change of size: board on the right half, picture on the left, the 2 x 2 button
// block on the bottom edge around the boundary, the buttons shown only on a wide window.
void LayOutReadingWindow(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

void PlaceBoardFull(ReadingWindowForm& form, const OneBasedList<int>& boardIds);
void PlaceBoardHalf(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

// Centres every subtitle object horizontally on the board as it now is; tops stay.
void CentreSubtitleObjects(AnimationBoard& board, const OneBasedList<int>& boardIds);

void ToggleScreenMode(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

}  // namespace vellumo
