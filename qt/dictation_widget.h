// Dictation's strip under the board: the box the learner writes in (Enter checks, Tab asks for
// the next word) and the line saying what the check found; and the report, a panel over the board.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>

#include "lesson/dictation_view.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

// A one-line box that gives Tab to the program instead of moving the focus on.
class WritingBox : public QLineEdit {
 public:
  explicit WritingBox(QWidget* parent) : QLineEdit(parent) {}
  std::function<void()> onTab;

 protected:
  bool event(QEvent* event) override;
};

class DictationWidget : public QWidget {
 public:
  // The report panel is a child of `window`, over the board.
  DictationWidget(QWidget& window);
  WritingBox& Box() { return *box_; }
  QLabel& Verdict() { return *verdict_; }
  QLabel& Report() { return *report_; }
  void ShowReport(const QString& text, const QRect& over);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  WritingBox* box_;
  QLabel* verdict_;
  QLabel* report_;
};

class QtDictationView : public QtPlaced<DictationView, DictationWidget> {
 public:
  using QtPlaced::QtPlaced;
  std::string writtenText() const override;
  void setWrittenText(std::string_view text) override;
  void setVerdict(std::string_view text) override;
  void focusWriting() override;
  void showReport(std::string_view report, const Rect& over) override;
};

}  // namespace vellumo::qt
