#include "qt/lesson_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "qt/qt_convert.h"

namespace vellumo::qt {

LessonList::LessonList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags LessonList::selectionCommand(const QModelIndex& index,
                                                                 const QEvent*) const {
  // No click, drag or key clears or toggles the selection: the page pictures are found through the
  // selected entry for as long as its lesson plays.
  return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void LessonList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const QModelIndex over = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !over.isValid()) return;
  setCurrentIndex(over);
  if (chosen_) chosen_();
}

void LessonList::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before && !selectedItems().isEmpty() && chosen_) chosen_();
}

void QtListBox::addItem(std::string_view text) {
  list_.addItem(ToQString(text));
}

std::string QtListBox::selectedText() const {
  const QList<QListWidgetItem*> selected = list_.selectedItems();
  return selected.isEmpty() ? std::string() : ToUtf8(selected.front()->text());
}

bool QtListBox::selectItem(std::string_view text) {
  const QList<QListWidgetItem*> found = list_.findItems(ToQString(text), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  list_.setCurrentItem(found.front());
  return true;
}

}  // namespace vellumo::qt
