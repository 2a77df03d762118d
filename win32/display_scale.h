// The forms are laid out in design pixels, 96 to the inch; a window shows them at its monitor's
// dots per inch, so that every form is as large to the eye, and as sharp, on every screen.
#pragma once

#include <windows.h>

#include "platform/controls.h"

namespace vellumo::win32 {

constexpr int kDesignDpi = 96;

// The dots per inch `window` is shown at (96 where the system cannot tell).
int DpiOf(HWND window);

int ToDevice(int design, int dpi);
int ToDesign(int device, int dpi);
Rect ToDevice(const Rect& design, int dpi);
Rect ToDesign(const Rect& device, int dpi);

}  // namespace vellumo::win32
