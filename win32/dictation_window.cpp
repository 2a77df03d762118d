/*
 * Builds dictation's writing box, verdict label and report from three child controls. The box and
 * verdict are placed and shown together as one strip, while the report is placed and shown apart
 * from them by showReport.
 */
#include "win32/dictation_window.h"

#include <algorithm>

#include <commctrl.h>

#include "platform/wide_text.h"

namespace vellumo::win32 {

DictationWindow::DictationWindow(FormWindow& form)
    : box_(form, L"EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, Rect{}),
      verdict_(form, L"STATIC", SS_LEFT | SS_NOPREFIX, Rect{}),
      report_(form, L"STATIC", SS_CENTER | SS_NOPREFIX | WS_BORDER, Rect{}) {
  SendMessageW(box_.Handle(), EM_SETCUEBANNER, TRUE,
               reinterpret_cast<LPARAM>(L"在这里写下听到的句子"));
  // Child controls are created visible, so the strip and the report are hidden until asked for.
  setVisible(false);
  report_.setVisible(false);
}

void DictationWindow::setRect(const Rect& rect) {
  rect_ = rect;
  // A strip 60 high gives the box 24 and the verdict 34 below a gap of 2; one only 20 high goes
  // wholly to the box.
  const int boxHeight = std::min(rect.height, kBoxHeight);
  box_.setRect({rect.left, rect.top, rect.width, boxHeight});
  verdict_.setRect({rect.left + 4, rect.top + boxHeight + 2, std::max(0, rect.width - 8),
                    std::max(0, rect.height - boxHeight - 2)});
}

void DictationWindow::setVisible(bool visible) {
  box_.setVisible(visible);
  verdict_.setVisible(visible);
}

std::string DictationWindow::writtenText() const {
  const int length = GetWindowTextLengthW(box_.Handle());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(box_.Handle(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Utf8FromWide(text);
}

void DictationWindow::setWrittenText(std::string_view text) {
  SetWindowTextW(box_.Handle(), WideFromUtf8(text).c_str());
  // The caret after the text, where the learner goes on writing.
  const auto end = static_cast<LPARAM>(GetWindowTextLengthW(box_.Handle()));
  SendMessageW(box_.Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
}

void DictationWindow::showReport(std::string_view report, const Rect& over) {
  report_.setCaption(report);
  report_.setRect(over);
  report_.setVisible(!report.empty());
  if (!report.empty()) {
    // Raised at each showing, so that it lies above its sibling controls.
    SetWindowPos(report_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

}  // namespace vellumo::win32
