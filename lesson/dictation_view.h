// Dictation's strip under the board: a box the learner writes each line in and a line under it
// saying what the check found; and the lesson's report, shown over the board. The program decides
// every text; the view shows them and reports Enter and Tab in the box.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"

namespace vellumo {

class DictationView : public Placed {
 public:
  virtual std::string writtenText() const = 0;  // UTF-8, one line
  virtual void setWrittenText(std::string_view text) = 0;
  virtual void setVerdict(std::string_view text) = 0;
  // The keyboard's keys go to the box.
  virtual void focusWriting() = 0;
  // Shows `report` (lines of text) over `over`, the board's rectangle; "" hides it.
  virtual void showReport(std::string_view report, const Rect& over) = 0;
};

}  // namespace vellumo
