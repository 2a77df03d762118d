// The lesson list, behaving as a Windows list box: one entry is selected at a time, only choosing
// another entry changes it, and every choice (a left-button release over an entry, or a key that
// moves the selection) is reported, even of the entry that was already selected.
#pragma once

#include <QListWidget>

#include <functional>

#include "platform/controls.h"

namespace vellumo::qt {

class LessonList : public QListWidget {
 public:
  explicit LessonList(QWidget* parent);
  void SetChosen(std::function<void()> chosen) { chosen_ = std::move(chosen); }

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> chosen_;
};

class QtListBox : public ListBox {
 public:
  explicit QtListBox(LessonList& list) : list_(list) {}
  void clear() override { list_.clear(); }
  void addItem(std::string_view text) override;
  std::string selectedText() const override;
  bool selectItem(std::string_view text) override;

 private:
  LessonList& list_;
};

}  // namespace vellumo::qt
