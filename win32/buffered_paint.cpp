/*
 * Gives child windows one shared way to paint, with two small drawing helpers. PaintBuffered
 * prepares a memory bitmap, lets the caller draw on it and copies it to the screen, so a callback
 * needs no scaling of its own.
 */
#include "win32/buffered_paint.h"

#include "win32/display_scale.h"

namespace vellumo::win32 {

void PaintBuffered(HWND hwnd, Colour background, const std::function<void(HDC, Size)>& draw) {
  PAINTSTRUCT paint{};
  HDC screen = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP buffer = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(dc, buffer);
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &client, fill);
  DeleteObject(fill);
  const int dpi = DpiOf(hwnd);
  SetGraphicsMode(dc, GM_ADVANCED);
  const auto scale = static_cast<FLOAT>(dpi) / static_cast<FLOAT>(kDesignDpi);
  const XFORM toDevice{scale, 0, 0, scale, 0, 0};
  SetWorldTransform(dc, &toDevice);
  SetBkMode(dc, TRANSPARENT);
  // The size is converted as well: at a scale of 1.5, a client width of 300 reaches the callback
  // as 200.
  draw(dc, Size{ToDesign(client.right, dpi), ToDesign(client.bottom, dpi)});
  // The copy below counts in device pixels, so the scale must be gone first.
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteObject(buffer);
  DeleteDC(dc);
  EndPaint(hwnd, &paint);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

HFONT SmallFont(int pixels) {
  // A negative height sets the character size, without internal leading.
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

}  // namespace vellumo::win32
