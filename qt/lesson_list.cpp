#include "qt/lesson_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/text_codec.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// Entries are file names: kept as the file system's bytes, shown decoded.
constexpr int kTextBytesRole = Qt::UserRole;

std::string TextBytes(const QListWidgetItem& item) {
  return item.data(kTextBytesRole).toByteArray().toStdString();
}

}  // namespace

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
  auto* item = new QListWidgetItem(ToQString(NameForDisplay(text)), &list_);
  item->setData(kTextBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string QtListBox::selectedText() const {
  const QList<QListWidgetItem*> selected = list_.selectedItems();
  return selected.isEmpty() ? std::string() : TextBytes(*selected.front());
}

bool QtListBox::selectItem(std::string_view text) {
  for (int row = 0; row < list_.count(); ++row) {
    if (TextBytes(*list_.item(row)) == text) {
      list_.setCurrentRow(row);
      return true;
    }
  }
  return false;
}

}  // namespace vellumo::qt
