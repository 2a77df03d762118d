// Painting a child window without flicker: drawn into a buffer in the program's (design) pixels,
// the buffer shown at the window's dots per inch in one step.
#pragma once

#include <windows.h>

#include <functional>

#include "lesson/animation_board.h"
#include "platform/controls.h"

namespace vellumo::win32 {

// Answers WM_PAINT for `hwnd`: the background in `background`, then `draw` with the buffer's
// device context, the world transform set to design pixels, and the client size in them.
void PaintBuffered(HWND hwnd, Colour background, const std::function<void(HDC, Size)>& draw);

// A line from (x0, y0) to (x1, y1), its last pixel left out as GDI leaves it.
void Line(HDC dc, int x0, int y0, int x1, int y1);

// A font of `pixels` for the strips' small texts.
HFONT SmallFont(int pixels);

}  // namespace vellumo::win32
