// Docking, laying out and switching the screen mode of the reading window.
#pragma once

#include "lesson/reading_window_form.h"
#include "platform/controls.h"
#include "platform/one_based_list.h"

namespace vellumo {

// Puts the reading window's left edge on the play window's right edge, the tops level.
void DockReadingWindow(Window& readingWindow, const Window& playWindow);

// After every change of size: board on the right half, picture on the left, the 2 x 2 button
// block on the bottom edge around the boundary, the buttons shown only on a wide window, and the
// page and the board's text kept above them while they show.
void LayOutReadingWindow(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

// The board over the whole window or on its half, its text kept above the buttons that stand over
// its bottom edge.
void PlaceBoardFull(ReadingWindowForm& form, const OneBasedList<int>& boardIds);
void PlaceBoardHalf(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

// Centres every subtitle object horizontally on the board as it now is; tops stay.
void CentreSubtitleObjects(AnimationBoard& board, const OneBasedList<int>& boardIds);

void ToggleScreenMode(ReadingWindowForm& form, const OneBasedList<int>& boardIds);

// A learner's strip of `height` pixels (the timing editor's waveform, dictation's box,
// shadowing's rows) taken from the bottom of the board, as wide as it, and kept clear of the
// buttons that stand over the board's bottom edge; the board ends where the strip starts. A
// height more than a third of the board's is cut to that. Returns the strip's place.
Rect TakeStripFromBoard(ReadingWindowForm& form, int height);

}  // namespace vellumo
