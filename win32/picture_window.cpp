/*
 * Shows an encoded picture in a child window, shrunk to fit but never enlarged, and centred above
 * a strip kept clear at the foot. The encoded bytes are kept, and setting the picture, the
 * rectangle or the strip decodes them again into a bitmap of the final size, so that painting is a
 * plain copy. Decoding uses the Windows Imaging Component: its scaler shrinks most pictures, while
 * those of few colours are converted whole and averaged in strips of rows.
 */
#include "win32/picture_window.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "reading/picture_shrinking.h"
#include "win32/display_scale.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoPicture";

// Accepts null and leaves null behind, so the clean-up can run over pointers that were never
// filled.
template <class T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// Made on first use and kept for the life of the process. COM must be initialised on the thread
// before that; a failure is kept as null and not tried again, after which no picture decodes.
IWICImagingFactory* Factory() {
  static IWICImagingFactory* factory = [] {
    IWICImagingFactory* made = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
    return made;
  }();
  return factory;
}

// Whether a frame's pixels are of few colours (a two-colour scan, a palette): a scaler that picks
// pixels speckles them, so they are averaged instead.
bool HasFewColours(IWICBitmapFrameDecode* frame) {
  WICPixelFormatGUID format{};
  // A format that cannot be read counts as many colours, which leaves the frame to the system's
  // scaler.
  if (FAILED(frame->GetPixelFormat(&format))) return false;
  for (const GUID& few :
       {GUID_WICPixelFormatBlackWhite, GUID_WICPixelFormat2bppGray, GUID_WICPixelFormat4bppGray,
        GUID_WICPixelFormat1bppIndexed, GUID_WICPixelFormat2bppIndexed,
        GUID_WICPixelFormat4bppIndexed, GUID_WICPixelFormat8bppIndexed}) {
    if (IsEqualGUID(format, few)) return true;
  }
  return false;
}

// `source`'s pixels (`width` × `height`, 32-bit BGR) shrunk by averaging into `pixels` of
// `toWidth` × `toHeight`, a strip of rows at a time.
bool CopyShrunk(IWICBitmapSource* source, UINT width, UINT height, UINT toWidth, UINT toHeight,
                BYTE* pixels) {
  constexpr UINT kStripRows = 32;
  PictureShrinking shrinking(static_cast<int>(width), static_cast<int>(height),
                             static_cast<int>(toWidth), static_cast<int>(toHeight));
  std::vector<std::uint8_t> strip(static_cast<std::size_t>(width) * 4 * kStripRows);
  for (UINT top = 0; top < height; top += kStripRows) {
    // The last strip may be shorter: a height of 100 is read as 32, 32, 32 and 4 rows.
    const UINT rows = std::min(kStripRows, height - top);
    const WICRect area{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
    if (FAILED(source->CopyPixels(&area, width * 4, width * 4 * rows, strip.data()))) return false;
    for (UINT row = 0; row < rows; ++row) {
      shrinking.TakeRow(std::span(strip).subspan(static_cast<std::size_t>(row) * width * 4,
                                                 static_cast<std::size_t>(width) * 4));
    }
  }
  const std::vector<std::uint8_t> shrunk = shrinking.Shrunk();
  // Rows of 32-bit pixels need no padding in a DIB, so they are copied in one run; `pixels` must
  // have room for toWidth × toHeight × 4 bytes.
  std::copy(shrunk.begin(), shrunk.end(), pixels);
  return true;
}

// `bytes` decoded at `width` × `height` at most, the picture's shape kept; null when they do not
// decode.
HBITMAP DecodeToFit(const std::string& bytes, int width, int height, SIZE& size) {
  IWICImagingFactory* factory = Factory();
  if (factory == nullptr || bytes.empty() || width <= 0 || height <= 0) return nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICBitmapScaler* scaler = nullptr;
  IWICFormatConverter* converter = nullptr;
  HBITMAP bitmap = nullptr;
  UINT w = 0;
  UINT h = 0;
  // Each step runs only when those before it succeeded, and a failure falls through to the
  // releases with `bitmap` still null. The stream reads `bytes` in place without copying, so they
  // must stay unchanged until it is released.
  if (SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(
          stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                       static_cast<DWORD>(bytes.size()))) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                 &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) && w > 0 &&
      h > 0) {
    // The smaller ratio keeps the whole picture inside the box, and 1.0 keeps it from growing:
    // 2000 × 1000 into 500 × 500 gives min(1, 0.25, 0.5) = 0.25, so 500 × 250.
    const double scale =
        std::min({1.0, static_cast<double>(width) / w, static_cast<double>(height) / h});
    // A very thin picture could be cut to 0 pixels on one side, so each side is at least 1.
    const UINT sw = std::max(1u, static_cast<UINT>(w * scale));
    const UINT sh = std::max(1u, static_cast<UINT>(h * scale));
    // A picture of few colours is brought to colour whole and averaged; any other is scaled by
    // the system as it is decoded.
    const bool fewColours = HasFewColours(frame);
    // With few colours no scaler is made, and the converter reads the frame itself at full size.
    if ((fewColours ||
         (SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
          SUCCEEDED(scaler->Initialize(frame, sw, sh, WICBitmapInterpolationModeFant)))) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(fewColours ? static_cast<IWICBitmapSource*>(frame) : scaler,
                                        GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = static_cast<LONG>(sw);
      // A negative height makes the first row in memory the top one, the order in which the pixels
      // are copied.
      info.bmiHeader.biHeight = -static_cast<LONG>(sh);
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      void* pixels = nullptr;
      bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
      const bool copied =
          bitmap != nullptr &&
          (fewColours ? CopyShrunk(converter, w, h, sw, sh, static_cast<BYTE*>(pixels))
                      : SUCCEEDED(converter->CopyPixels(nullptr, sw * 4, sw * sh * 4,
                                                        static_cast<BYTE*>(pixels))));
      // A bitmap whose copying failed is dropped, not shown partly filled.
      if (bitmap != nullptr && !copied) {
        DeleteObject(bitmap);
        bitmap = nullptr;
      }
      // The picture's own size before shrinking, given even when the bitmap could not be made.
      size = {static_cast<LONG>(w), static_cast<LONG>(h)};
    }
  }
  Release(converter);
  Release(scaler);
  Release(frame);
  Release(decoder);
  Release(stream);
  return bitmap;
}

}  // namespace

PictureWindow::PictureWindow(FormWindow& form, const Rect& rect) {
  RegisterChildClass(kClassName, Procedure, IDC_ARROW);
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                          form.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  // Messages sent during creation find no object yet and get the default handling. The window
  // starts with no size because PlaceChild needs its handle to learn the dpi.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  PlaceChild(hwnd_, rect);
}

PictureWindow::~PictureWindow() {
  // The window itself is left for its parent to destroy; unlinked, it can still get messages
  // without reaching this object.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

Rect PictureWindow::rect() const {
  return ChildRect(hwnd_);
}

void PictureWindow::setRect(const Rect& rect) {
  PlaceChild(hwnd_, rect);
  // The bitmap was made to fit the old rectangle, so the picture is decoded again from the kept
  // bytes.
  Decode();
}

bool PictureWindow::isVisible() const {
  return IsShown(hwnd_);
}

void PictureWindow::setVisible(bool visible) {
  ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

void PictureWindow::showPicture(std::string jpegBytes) {
  bytes_ = std::move(jpegBytes);
  Decode();
}

void PictureWindow::keepFootClear(int pixels) {
  if (pixels == clearFoot_) return;
  clearFoot_ = pixels;
  Decode();
}

int PictureWindow::RoomHeight() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The strip is in design pixels and the client area in device pixels, hence the conversion. A
  // strip taller than the client area leaves 1, never zero or less, which DecodeToFit would
  // refuse.
  return std::max<int>(1, client.bottom - ToDevice(clearFoot_, DpiOf(hwnd_)));
}

void PictureWindow::Decode() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // Reset first, since DecodeToFit leaves the size untouched when it fails early; the picture
  // shown before would otherwise still be described.
  shown_ = {};
  bitmap_ = DecodeToFit(bytes_, client.right, RoomHeight(), shown_);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK PictureWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* picture = reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (picture != nullptr && message == WM_PAINT) {
    picture->Paint();
    return 0;
  }
  // Claims the background is erased: Paint fills the whole client area itself, and erasing first
  // would flicker.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void PictureWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (bitmap_ != nullptr) {
    BITMAP info{};
    GetObjectW(bitmap_, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap_);
    // Centred across the client area but, in height, only within the room above the strip: a
    // bitmap 300 wide in 500 starts at 100.
    BitBlt(dc, (client.right - info.bmWidth) / 2, (RoomHeight() - info.bmHeight) / 2, info.bmWidth,
           info.bmHeight, source, 0, 0, SRCCOPY);
    // Taken out of the DC before that is deleted, as a bitmap still selected into a DC cannot be
    // deleted by Decode or the destructor.
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(hwnd_, &paint);
}

}  // namespace vellumo::win32
