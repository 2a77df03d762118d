#include "win32/board_window.h"

#include "platform/wide_text.h"
#include "practice/text_size.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VellumoBoard";
constexpr UINT_PTR kTickTimer = 1;
constexpr COLORREF kBackground = RGB(128, 160, 128);
constexpr COLORREF kOwnText = RGB(255, 255, 255);
constexpr COLORREF kRangeBar = RGB(0xFF, 0xD2, 0x4A);
constexpr COLORREF kNote = RGB(0xFF, 0xE6, 0x8A);
constexpr int kRangeBarLeft = 8;
constexpr int kRangeBarWidth = 5;
constexpr int kNoteGap = 8;

int Mix(int from, int to, double part) {
  return static_cast<int>(from + (to - from) * part);
}

COLORREF MixColour(COLORREF from, COLORREF to, double part) {
  return RGB(Mix(GetRValue(from), GetRValue(to), part), Mix(GetGValue(from), GetGValue(to), part),
             Mix(GetBValue(from), GetBValue(to), part));
}

// The object's colour: its own moved toward its tint, then toward the background by its
// transparency (GDI draws text opaque).
COLORREF TextColour(const BoardObject& object) {
  COLORREF colour = kOwnText;
  if (object.tint && object.tintStrength > 0) {
    colour = MixColour(kOwnText, static_cast<COLORREF>(*object.tint), object.tintStrength / 100.0);
  }
  return MixColour(colour, kBackground, object.transparency / 100.0);
}

HFONT MakeFont(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"SimSun");
}

}  // namespace

GdiMeasure::GdiMeasure() : dc_(CreateCompatibleDC(nullptr)) {
  SetPixelSize(kDefaultTextSize);
}

GdiMeasure::~GdiMeasure() {
  DeleteDC(dc_);
  if (font_ != nullptr) DeleteObject(font_);
}

void GdiMeasure::SetPixelSize(int pixels) {
  HFONT font = MakeFont(pixels);
  SelectObject(dc_, font);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  height_ = metrics.tmHeight;
}

int GdiMeasure::CaptionWidth(std::string_view caption) {
  const std::wstring text = WideFromUtf8(caption);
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
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  model_.SetRepaint([this](const Rect& area) {
    const RECT r{area.left - 1, area.top - 1, area.left + area.width + 1,
                 area.top + area.height + 1};
    InvalidateRect(hwnd_, &r, FALSE);
    if (model_.IsGliding() && !ticking_) {
      ticking_ = true;
      SetTimer(hwnd_, kTickTimer, BoardModel::kTickMs, nullptr);
    }
  });
  model_.SetScrolled([this](int, int) { InvalidateRect(hwnd_, nullptr, FALSE); });
  model_.SetPlaced([this] {
    const Rect r = model_.rect();
    MoveWindow(hwnd_, r.left, r.top, r.width, r.height, TRUE);
    ShowWindow(hwnd_, model_.isVisible() ? SW_SHOW : SW_HIDE);
  });
}

BoardWindow::~BoardWindow() {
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
      if (!model_.IsGliding()) {
        KillTimer(hwnd_, kTickTimer);
        ticking_ = false;
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd_);
      const std::optional<int> id =
          model_.ObjectAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (id && events_ != nullptr) {
        events_->OnObjectEvent(*id, 0);
        events_->OnClickEvent(0);
      }
      return 0;
    }
    case WM_RBUTTONUP: {
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(hwnd_, &at);
      if (menu_) menu_(at);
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
  HBITMAP buffer = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(dc, buffer);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(dc, measure_.Font());
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const Rect area{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                  paint.rcPaint.bottom - paint.rcPaint.top};
  model_.ForEachObjectIn(area, [&](int, const BoardObject& object) {
    if (object.transparency >= 100) return;
    SetTextColor(dc, TextColour(object));
    const std::wstring text = WideFromUtf8(object.caption);
    TextOutW(dc, object.rect.left, object.rect.top, text.c_str(), static_cast<int>(text.size()));
  });
  PaintMarks(dc, metrics.tmAscent);
  BitBlt(screen, area.left, area.top, area.width, area.height, dc, area.left, area.top, SRCCOPY);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(buffer);
  DeleteDC(dc);
  EndPaint(hwnd_, &paint);
}

void BoardWindow::PaintMarks(HDC dc, int /*ascent*/) {
  const BoardRangeBar& bar = model_.RangeBar();
  const std::optional<Rect> first = model_.RectOfObject(bar.firstId);
  const std::optional<Rect> last = model_.RectOfObject(bar.lastId);
  if (first && last) {
    const RECT r{kRangeBarLeft, std::min(first->top, last->top), kRangeBarLeft + kRangeBarWidth,
                 std::max(first->top + first->height, last->top + last->height)};
    HBRUSH brush = CreateSolidBrush(kRangeBar);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  const BoardNote& note = model_.Note();
  if (const std::optional<Rect> line = model_.RectOfObject(note.id); line && !note.text.empty()) {
    SetTextColor(dc, kNote);
    const std::wstring text = WideFromUtf8(note.text);
    TextOutW(dc, line->left + line->width + kNoteGap, line->top, text.c_str(),
             static_cast<int>(text.size()));
  }
}

}  // namespace vellumo::win32
