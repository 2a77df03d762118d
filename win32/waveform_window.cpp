/*
 * Shows a waveform picture in a child window and turns mouse input into callbacks carrying a
 * column in design pixels. The window's user data points at the C++ object, and the static
 * procedure uses it to hand messages to Handle. showWaveform only stores a changed picture and
 * invalidates the window; the drawing happens at WM_PAINT, from the stored copy.
 */
#include "win32/waveform_window.h"

#include <string>

#include "win32/buffered_paint.h"
#include "win32/display_scale.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoWaveform";

const wchar_t* RegisteredClass() {
  RegisterChildClass(kClassName, DefWindowProcW, IDC_HAND);
  return kClassName;
}

}  // namespace

WaveformWindow::WaveformWindow(FormWindow& form)
    : ChildControl(form, RegisteredClass(), 0, Rect{}) {
  // Set before the procedure is swapped, so the first message Procedure receives already finds the
  // object.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  ShowWindow(hwnd_, SW_HIDE);
}

WaveformWindow::~WaveformWindow() {
  // Messages arriving after this find null and go to DefWindowProcW, not to a destroyed object.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void WaveformWindow::showWaveform(const WaveformPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK WaveformWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* strip = reinterpret_cast<WaveformWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (strip == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return strip->Handle(message, wParam, lParam);
}

int WaveformWindow::ColumnOf(LPARAM lParam) const {
  // While the mouse is captured, x can lie left of the window: the signed cast reads 0xFFFB as -5,
  // not 65531. Callbacks may therefore get columns outside the picture.
  return ToDesign(static_cast<short>(LOWORD(lParam)), DpiOf(hwnd_));
}

LRESULT WaveformWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd_);
      if (onPressed) onPressed(ColumnOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) != 0 && GetCapture() == hwnd_ && onDragged) {
        onDragged(ColumnOf(lParam));
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd_) ReleaseCapture();
      if (onReleased) onReleased(ColumnOf(lParam));
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void WaveformWindow::Paint() {
  PaintBuffered(hwnd_, kWaveformBackground, [this](HDC dc, Size size) {
    const int middle = size.height / 2;
    // Leaves two pixels free at each edge: at height 100, a sample of 32767 rises 48 pixels from
    // the middle, to y = 2.
    const double toPixels = (size.height / 2.0 - 2.0) / 32767.0;
    HPEN wave = CreatePen(PS_SOLID, 1, kWaveformColour);
    HGDIOBJ oldPen = SelectObject(dc, wave);
    for (std::size_t x = 0; x < picture_.high.size(); ++x) {
      const int top = middle - static_cast<int>(picture_.high[x] * toPixels);
      const int bottom = middle - static_cast<int>(picture_.low[x] * toPixels);
      // The extra pixel keeps a silent column, where top equals bottom, from having zero length.
      Line(dc, static_cast<int>(x), top, static_cast<int>(x), std::max(top, bottom) + 1);
    }
    HFONT font = SmallFont(kWaveformLabelPixels);
    HGDIOBJ oldFont = SelectObject(dc, font);
    for (const WaveformMark& mark : picture_.marks) {
      const Colour colour = mark.current ? kWaveformCurrentMarkColour : kWaveformMarkColour;
      HPEN pen = CreatePen(PS_SOLID, mark.current ? 2 : 1, colour);
      SelectObject(dc, pen);
      Line(dc, mark.x, 0, mark.x, size.height);
      // GDI must not delete a pen still selected into a DC, so the wave pen goes back first.
      SelectObject(dc, wave);
      DeleteObject(pen);
      SetTextColor(dc, colour);
      const std::wstring label(mark.label.begin(), mark.label.end());  // digits
      TextOutW(dc, mark.x + 3, 1, label.c_str(), static_cast<int>(label.size()));
    }
    // A negative playX means no play line.
    if (picture_.playX >= 0) {
      HPEN pen = CreatePen(PS_SOLID, 1, kWaveformPlayColour);
      SelectObject(dc, pen);
      Line(dc, picture_.playX, 0, picture_.playX, size.height);
      SelectObject(dc, wave);
      DeleteObject(pen);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldPen);
    DeleteObject(wave);
  });
}

}  // namespace vellumo::win32
