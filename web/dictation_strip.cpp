/*
 * Passes dictation's calls on to the page's elements, keeping a copy of the rectangle and
 * visibility, while the written text is read from the page each time.
 */
#include "web/dictation_strip.h"

#include "web/page_bridge.h"

namespace vellumo::web {

// Hides both elements at once, so the page agrees with visible_, which starts false.
DictationStrip::DictationStrip() {
  SetUnitVisible("dictation", false);
  SetUnitVisible("report", false);
}

void DictationStrip::setRect(const Rect& rect) {
  rect_ = rect;
  SetUnitRect("dictation", rect.left, rect.top, rect.width, rect.height);
}

void DictationStrip::setVisible(bool visible) {
  visible_ = visible;
  SetUnitVisible("dictation", visible);
}

std::string DictationStrip::writtenText() const {
  return InputText("writing");
}

void DictationStrip::setWrittenText(std::string_view text) {
  SetInputText("writing", text);
}

void DictationStrip::setVerdict(std::string_view text) {
  SetUnitCaption("verdict", text);
}

void DictationStrip::focusWriting() {
  FocusInput("writing");
}

// An empty report hides the element.
void DictationStrip::showReport(std::string_view report, const Rect& over) {
  SetUnitCaption("report", report);
  SetUnitRect("report", over.left, over.top, over.width, over.height);
  SetUnitVisible("report", !report.empty());
}

}  // namespace vellumo::web
