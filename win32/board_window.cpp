/*
 * Shows the board model in a child window and feeds the window's messages back to it. The model's
 * callbacks invalidate, move or show the window; a repaint request while something glides also
 * starts the timer, whose ticks advance the model until it is still. Paint draws into a memory
 * bitmap, with the model's design pixels scaled by a world transform, and copies the result to the
 * screen. Measuring and drawing share GdiMeasure's font and ShownText, so a line's measured width
 * belongs to the text that is drawn.
 */
#include "win32/board_window.h"

#include "board/board_looks.h"
#include "platform/wide_text.h"
#include "practice/text_size.h"
#include "win32/display_scale.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoBoard";
constexpr UINT_PTR kTickTimer = 1;

// The text of a caption as drawn: all of it, or the start of one too long for any screen.
std::wstring ShownText(std::string_view caption) {
  const std::string_view part = ShownCaptionPart(caption);
  std::wstring text = WideFromUtf8(part);
  // The mark is added only when something was cut, so a caption that fits is measured and drawn
  // exactly as it is.
  if (part.size() < caption.size()) text += WideFromUtf8(kCutMark);
  return text;
}

HFONT MakeFont(int pixels) {
  // A negative height asks GDI for the size of the characters themselves; a positive one would
  // include the internal leading and give smaller letters.
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
}

}  // namespace

GdiMeasure::GdiMeasure() : dc_(CreateCompatibleDC(nullptr)) {
  SetPixelSize(kDefaultTextSize);
}

GdiMeasure::~GdiMeasure() {
  // The device context goes first, as a font still selected into one cannot be deleted.
  DeleteDC(dc_);
  if (font_ != nullptr) DeleteObject(font_);
}

void GdiMeasure::SetPixelSize(int pixels) {
  HFONT font = MakeFont(pixels);
  // The new font is selected before the old one is deleted, which takes the old one out of the
  // device context. At the first call, from the constructor, there is no old one.
  SelectObject(dc_, font);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  height_ = metrics.tmHeight;
}

int GdiMeasure::CaptionWidth(std::string_view caption) {
  const std::wstring text = ShownText(caption);
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int GdiMeasure::CaptionHeight(std::string_view /*caption*/) {
  return height_;
}

BoardWindow::BoardWindow(FormWindow& form) {
  RegisterChildClass(kClassName, DefWindowProcW, IDC_HAND);
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, 10,
                          form.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  // The pointer is stored before Procedure is installed, so Procedure finds the board from its
  // first message. Messages sent during creation go to DefWindowProcW, with which the class is
  // registered.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  model_.SetRepaint([this](const Rect& area) {
    // A pixel more on every side: the scaled edges round either way.
    const Rect shown =
        ToDevice(Rect{area.left - 1, area.top - 1, area.width + 2, area.height + 2}, DpiOf(hwnd_));
    const RECT r{shown.left - 1, shown.top - 1, shown.left + shown.width + 1,
                 shown.top + shown.height + 1};
    InvalidateRect(hwnd_, &r, FALSE);
    // Repaint requests can come many times during a glide. Setting a timer that already runs would
    // restart its interval and could hold the tick back, so ticking_ lets only the first request
    // set it.
    if (model_.IsGliding() && !ticking_) {
      ticking_ = true;
      SetTimer(hwnd_, kTickTimer, BoardModel::kTickMs, nullptr);
    }
  });
  // A scroll moves the lines together, so the whole client area is invalidated and the distances
  // are not needed.
  model_.SetScrolled([this](int, int) { InvalidateRect(hwnd_, nullptr, FALSE); });
  model_.SetPlaced([this] {
    PlaceChild(hwnd_, model_.rect());
    ShowWindow(hwnd_, model_.isVisible() ? SW_SHOW : SW_HIDE);
  });
}

BoardWindow::~BoardWindow() {
  // Messages that arrive after this find a null pointer in Procedure and go to DefWindowProcW, not
  // to a destroyed object.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

LRESULT CALLBACK BoardWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* board = reinterpret_cast<BoardWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (board == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return board->Handle(message, wParam, lParam);
}

LRESULT BoardWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      model_.Tick();
      // Asked after the tick, so the timer stops with the step that ends the last glide. Clearing
      // ticking_ lets the next repaint request start it again.
      if (!model_.IsGliding()) {
        KillTimer(hwnd_, kTickTimer);
        ticking_ = false;
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased: Paint fills the whole buffer itself, and erasing on the
      // screen first would flicker.
      return 1;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd_);
      const int dpi = DpiOf(hwnd_);
      // The coordinates are signed 16-bit halves of lParam, so they go through short before being
      // widened. The model works in design pixels: at a scale of 1.5, a press at 300 is at 200
      // there.
      PressBoard(model_, events_, ToDesign(static_cast<short>(LOWORD(lParam)), dpi),
                 ToDesign(static_cast<short>(HIWORD(lParam)), dpi));
      return 0;
    }
    case WM_RBUTTONUP: {
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(hwnd_, &at);
      if (menu_) menu_(at);
      // Returning here keeps the message from DefWindowProcW, which would answer it with a
      // WM_CONTEXTMENU of its own.
      return 0;
    }
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void BoardWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC screen = BeginPaint(hwnd_, &paint);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // Drawn into a buffer and shown at once: no flicker while the lines glide.
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
  // and one compatible with it would have no colours.
  HBITMAP buffer = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(dc, buffer);
  HBRUSH background = CreateSolidBrush(kBoardBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  // The foot the buttons stand in holds no text: the lines are cut at its top edge.
  const int dpi = DpiOf(hwnd_);
  const Rect shown = ToDevice(model_.TextArea(), dpi);
  // The clip is set while dc has no world transform yet, so the rectangle already converted to
  // device pixels is taken as it is.
  IntersectClipRect(dc, shown.left, shown.top, shown.left + shown.width, shown.top + shown.height);
  HGDIOBJ oldFont = SelectObject(dc, measure_.Font());
  SetBkMode(dc, TRANSPARENT);
  const Rect area{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                  paint.rcPaint.bottom - paint.rcPaint.top};
  // The board lays its lines out in design pixels and measures them at the design size; the
  // buffer shows them at the window's dots per inch, text drawn at the size it is shown.
  SetGraphicsMode(dc, GM_ADVANCED);
  const auto scale = static_cast<FLOAT>(dpi) / static_cast<FLOAT>(kDesignDpi);
  const XFORM toDevice{scale, 0, 0, scale, 0, 0};
  SetWorldTransform(dc, &toDevice);
  // The invalid area is widened by a device pixel on each side before conversion, so that rounding
  // does not leave out a line that just touches its edge.
  const Rect designArea =
      ToDesign(Rect{area.left - 1, area.top - 1, area.width + 2, area.height + 2}, dpi);
  model_.ForEachObjectIn(designArea, [&](int id, const BoardObject& object) {
    if (object.transparency >= 100) return;
    if (const std::optional<Rect> veil = VeilOf(object)) {
      const RECT bar{veil->left, veil->top, veil->left + veil->width, veil->top + veil->height};
      HBRUSH brush = CreateSolidBrush(kVeilColour);
      FillRect(dc, &bar, brush);
      DeleteObject(brush);
      return;
    }
    if (const std::optional<Shrink> shrink = ShrinkOf(model_, object)) {
      // Shrunk about its point in design pixels, then shown at the window's dots per inch.
      const auto s = static_cast<FLOAT>(shrink->scale);
      // The offsets keep the chosen point in place. With a scale of 0.5 about x 200, the offset is
      // 100: x 200 stays at 200, and x 240 moves to 220.
      const XFORM about{s,
                        0,
                        0,
                        s,
                        static_cast<FLOAT>(shrink->x * (1.0 - shrink->scale)),
                        static_cast<FLOAT>(shrink->y * (1.0 - shrink->scale))};
      SetWorldTransform(dc, &toDevice);
      // Multiplying from the left applies the shrink first and the display scale second. At a
      // scale of 1.5, the 220 above lands on device pixel 330; the other order would add the
      // offsets unscaled.
      ModifyWorldTransform(dc, &about, MWT_LEFTMULTIPLY);
    } else {
      SetWorldTransform(dc, &toDevice);
    }
    SetTextColor(dc, ShownTextColour(object));
    const std::wstring text = ShownText(object.caption);
    TextOutW(dc, object.rect.left, object.rect.top, text.c_str(), static_cast<int>(text.size()));
    // Marked words and the word being spoken, over the same letters in their own colours.
    for (const ColouredPart& part :
         ColouredPartsOf(model_, id, object, ShownCaptionPart(object.caption))) {
      const std::wstring before = WideFromUtf8(part.before);
      const std::wstring word = WideFromUtf8(part.part);
      SIZE extent{};
      // The width of the text before the word gives its starting place. It is measured in the same
      // font and transform as the line, so the coloured letters fall on those already drawn.
      GetTextExtentPoint32W(dc, before.c_str(), static_cast<int>(before.size()), &extent);
      SetTextColor(dc, part.colour);
      TextOutW(dc, object.rect.left + extent.cx, object.rect.top, word.c_str(),
               static_cast<int>(word.size()));
    }
  });
  // The last line drawn may have left its shrink in the transform; the marks need the display
  // scale alone.
  SetWorldTransform(dc, &toDevice);
  PaintMarks(dc);
  // BitBlt reads its source position in dc's logical units. With the scale still set, the area
  // would be taken from the wrong place and size.
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  BitBlt(screen, area.left, area.top, area.width, area.height, dc, area.left, area.top, SRCCOPY);
  // The first font and bitmap go back before the clean-up, as a selected bitmap cannot be deleted.
  // The board's font is not deleted here: measure_ owns it and uses it again.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(buffer);
  DeleteDC(dc);
  EndPaint(hwnd_, &paint);
}

// Draws in design pixels under the transform, font, text mode and clip that Paint has set, so it
// must be called before Paint resets them. Either mark is left out when the model has none.
void BoardWindow::PaintMarks(HDC dc) {
  if (const std::optional<Rect> bar = RangeBarRect(model_)) {
    const RECT r{bar->left, bar->top, bar->left + bar->width, bar->top + bar->height};
    HBRUSH brush = CreateSolidBrush(kRangeBarColour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  if (const std::optional<NotePlace> note = NotePlacement(model_)) {
    SetTextColor(dc, kNoteColour);
    const std::wstring text = WideFromUtf8(note->text);
    TextOutW(dc, note->left, note->top, text.c_str(), static_cast<int>(text.size()));
  }
}

}  // namespace vellumo::win32
