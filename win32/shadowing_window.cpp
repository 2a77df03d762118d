/*
 * Paints a strip with a speaker row, a take row, word bars, an optional level meter and a line of
 * text. showShadowing keeps its own copy of the picture and marks the window stale; the drawing
 * comes later, when WM_PAINT reaches Procedure and goes on to Paint. Paint asks
 * PlacesInShadowStrip for the layout at the window's current size each time.
 */
#include "win32/shadowing_window.h"

#include "platform/wide_text.h"
#include "win32/buffered_paint.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoShadowing";

const wchar_t* RegisteredClass() {
  RegisterChildClass(kClassName, DefWindowProcW, IDC_ARROW);
  return kClassName;
}

// Draws one pixel column for each sample and drops what lies beyond the row's width. row.low must
// be at least as long as row.high, since one index reads both.
void PaintRow(HDC dc, const ShadowRow& row, const Rect& place, Colour colour) {
  HPEN wave = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, wave);
  for (std::size_t x = 0; x < row.high.size() && static_cast<int>(x) < place.width; ++x) {
    const int column = place.left + static_cast<int>(x);
    // The + 1 keeps a column visible when high and low fall on the same pixel: with both at y 20
    // the line runs from 20 to 21.
    Line(dc, column, ShadowSampleY(place, row.high[x]), column,
         ShadowSampleY(place, row.low[x]) + 1);
  }
  // The pitch as a line, broken where there is none.
  HPEN pitch = CreatePen(PS_SOLID, 2, kPitchColour);
  SelectObject(dc, pitch);
  bool drawing = false;
  for (std::size_t x = 0; x < row.pitch.size() && static_cast<int>(x) < place.width; ++x) {
    if (row.pitch[x] < 0) {
      drawing = false;
      continue;
    }
    const int column = place.left + static_cast<int>(x);
    const int y = ShadowPitchY(place, row.pitch[x]);
    if (drawing) {
      LineTo(dc, column, y);
    } else {
      MoveToEx(dc, column, y, nullptr);
    }
    drawing = true;
  }
  // A pen must not be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pitch);
  DeleteObject(wave);
}

}  // namespace

ShadowingWindow::ShadowingWindow(FormWindow& form)
    : ChildControl(form, RegisteredClass(), 0, Rect{}) {
  // The object's address goes in before Procedure takes over, so Procedure finds it from its first
  // message. Until then the class's DefWindowProcW answers.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  ShowWindow(hwnd_, SW_HIDE);
}

ShadowingWindow::~ShadowingWindow() {
  // From here on Procedure finds no object and leaves every message to DefWindowProcW.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void ShadowingWindow::showShadowing(const ShadowPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK ShadowingWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* strip = reinterpret_cast<ShadowingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (strip != nullptr && message == WM_PAINT) {
    strip->Paint();
    return 0;
  }
  if (strip != nullptr && message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ShadowingWindow::Paint() {
  PaintBuffered(hwnd_, kShadowBackground, [this](HDC dc, Size size) {
    const ShadowStripPlaces places =
        PlacesInShadowStrip(size.width, size.height, picture_.level >= 0);
    PaintRow(dc, picture_.speaker, places.speaker, kSpeakerWaveColour);
    PaintRow(dc, picture_.take, places.take, kTakeWaveColour);
    for (const ShadowWordMark& word : picture_.words) {
      const int bottom = places.take.top + places.take.height;
      // Drawn after the rows, so the bars lie over the foot of the take's row.
      const RECT bar{places.take.left + word.fromColumn, bottom - kShadowWordBarPixels,
                     places.take.left + word.toColumn, bottom};
      HBRUSH brush = CreateSolidBrush(word.colour);
      FillRect(dc, &bar, brush);
      DeleteObject(brush);
    }
    if (picture_.level >= 0) {
      const Rect& meter = places.meter;
      // The meter fills from the bottom: 50 pixels high at level 40, it lights 50 * 40 / 100 = 20
      // of them.
      const int lit = meter.height * picture_.level / 100;
      const RECT bar{meter.left + 2, meter.top + meter.height - lit, meter.left + meter.width - 2,
                     meter.top + meter.height};
      HBRUSH brush = CreateSolidBrush(kLevelColour);
      FillRect(dc, &bar, brush);
      DeleteObject(brush);
    }
    HFONT font = SmallFont(kShadowTextPixels);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, kShadowTextColour);
    const std::wstring text = WideFromUtf8(picture_.text);
    RECT place{places.text.left, places.text.top, places.text.left + places.text.width,
               places.text.top + places.text.height};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
  });
}

}  // namespace vellumo::win32
