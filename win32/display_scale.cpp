#include "win32/display_scale.h"

namespace vellumo::win32 {

int DpiOf(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi == 0 ? kDesignDpi : static_cast<int>(dpi);
}

int ToDevice(int design, int dpi) {
  return MulDiv(design, dpi, kDesignDpi);
}

int ToDesign(int device, int dpi) {
  return MulDiv(device, kDesignDpi, dpi);
}

Rect ToDevice(const Rect& design, int dpi) {
  // Both edges are scaled, so that neighbours that touch in the design touch on the screen.
  const int left = ToDevice(design.left, dpi);
  const int top = ToDevice(design.top, dpi);
  return {left, top, ToDevice(design.left + design.width, dpi) - left,
          ToDevice(design.top + design.height, dpi) - top};
}

Rect ToDesign(const Rect& device, int dpi) {
  const int left = ToDesign(device.left, dpi);
  const int top = ToDesign(device.top, dpi);
  return {left, top, ToDesign(device.left + device.width, dpi) - left,
          ToDesign(device.top + device.height, dpi) - top};
}

}  // namespace vellumo::win32
