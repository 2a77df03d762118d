// Dictation's strip on the page: a text box, the verdict under it, and the report over the board.
#pragma once

#include "lesson/dictation_view.h"

namespace vellumo::web {

class DictationStrip : public DictationView {
 public:
  DictationStrip();
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override;
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override;
  std::string writtenText() const override;
  void setWrittenText(std::string_view text) override;
  void setVerdict(std::string_view text) override;
  void focusWriting() override;
  void showReport(std::string_view report, const Rect& over) override;

 private:
  Rect rect_;
  bool visible_ = false;
};

}  // namespace vellumo::web
