// Dictation's strip on Win32: an EDIT box the learner writes in and a label under it saying what
// the check found, placed together where the program puts the strip; and the report, a label over
// the board. Enter and Tab in the box are the program's (see VellumoWin32::OnKey).
#pragma once

#include <windows.h>

#include "lesson/dictation_view.h"
#include "win32/controls.h"

namespace vellumo::win32 {

class DictationWindow : public DictationView {
 public:
  explicit DictationWindow(FormWindow& form);
  HWND Box() const { return box_.Handle(); }
  const ControlUnit& Verdict() const { return verdict_; }
  const ControlUnit& Report() const { return report_; }

  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override;
  bool isVisible() const override { return box_.isVisible(); }
  void setVisible(bool visible) override;
  std::string writtenText() const override;
  void setWrittenText(std::string_view text) override;
  void setVerdict(std::string_view text) override { verdict_.setCaption(text); }
  void focusWriting() override { SetFocus(box_.Handle()); }
  void showReport(std::string_view report, const Rect& over) override;

  static constexpr int kBoxHeight = 24;

 private:
  Rect rect_;
  ChildControl box_;
  ControlUnit verdict_;
  ControlUnit report_;
};

}  // namespace vellumo::win32
