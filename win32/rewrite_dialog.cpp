/*
 * Asks for several lines of text in a modal dialog whose template is built word by word in memory.
 * AskForLines lays out the controls and runs the dialog with the address of an Exchange on its own
 * stack. DialogProc fills the controls from that Exchange when the dialog opens and writes the
 * box's text back into it on OK. The modal call returns only after the dialog has ended, so the
 * pointer stays valid throughout.
 */
#include "win32/rewrite_dialog.h"

#include <cstdint>
#include <vector>

namespace vellumo::win32 {
namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kBoxId = 101;
// The predefined window classes a template names by number.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template's words: the header, then each control's, each control on a DWORD boundary.
class DialogTemplate {
 public:
  DialogTemplate(const std::wstring& title, short width, short height) {
    // DS_SETFONT promises a point size and a typeface after the title; without it the system would
    // not expect those words there.
    Long(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT);
    Long(0);
    words_.push_back(0);  // the controls, counted as they come
    Short(0);
    Short(0);
    Short(width);
    Short(height);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    Text(title);
    words_.push_back(10);  // the font's points
    Text(L"SimSun");
  }

  void Control(WORD windowClass, WORD id, DWORD style, short x, short y, short width, short height,
               const std::wstring& text) {
    ++words_[kControlCount];
    // An odd number of words means one word of padding. A title of two letters makes a header of
    // 11 + 3 + 1 + 7 = 22 words and needs none; three letters make 23, padded to 24.
    if (words_.size() % 2 != 0) words_.push_back(0);
    Long(style | WS_CHILD | WS_VISIBLE);
    Long(0);
    Short(x);
    Short(y);
    Short(width);
    Short(height);
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(windowClass);
    Text(text);
    words_.push_back(0);  // no creation data
  }

  // The pointer holds until the next Control call, which may move the vector's storage.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Long(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Short(short value) { words_.push_back(static_cast<WORD>(value)); }
  void Text(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }

  static constexpr std::size_t kControlCount = 4;  // after the two styles
  std::vector<WORD> words_;  // allocated DWORD-aligned, as the template must be
};

struct Exchange {
  std::wstring prompt;
  std::wstring text;
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* exchange = reinterpret_cast<const Exchange*>(lParam);
      SetDlgItemTextW(dialog, kPromptId, exchange->prompt.c_str());
      SetDlgItemTextW(dialog, kBoxId, exchange->text.c_str());
      SetFocus(GetDlgItem(dialog, kBoxId));
      return FALSE;  // the focus was set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* exchange = reinterpret_cast<Exchange*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const HWND box = GetDlgItem(dialog, kBoxId);
        // One more than the length, for the closing null, then cut to what was copied: for "ab"
        // the buffer is 3 long and 2 remain.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
        exchange->text = std::move(text);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Escape and the caption's close button come here too, since the dialog manager sends
      // IDCANCEL for them.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::wstring> AskForLines(HWND owner, const std::wstring& title,
                                        const std::wstring& prompt, const std::wstring& text) {
  DialogTemplate layout(title, 280, 120);
  layout.Control(kStaticClass, kPromptId, SS_LEFT, 7, 7, 266, 10, L"");
  // ES_WANTRETURN lets Enter start a new line in the box instead of pressing the default button.
  layout.Control(
      kEditClass, kBoxId,
      WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7, 20,
      266, 72, L"");
  layout.Control(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 168, 99, 50, 14, L"确定");
  layout.Control(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 223, 99, 50, 14, L"取消");
  Exchange exchange{prompt, text};
  // A dialog that cannot be created returns 0 or -1, so the caller sees it as cancelled.
  if (DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner, DialogProc,
                              reinterpret_cast<LPARAM>(&exchange)) != IDOK) {
    return std::nullopt;
  }
  return exchange.text;
}

}  // namespace vellumo::win32
