/*
 * Fills the folder list in two stages, and the drive box with the mounted volumes. OpenFolder puts
 * down the rows of the path at once and hands the listing of subfolders to a worker; when the
 * watcher reports it finished, ShowSubfolders appends them on the GUI thread. Each row carries its
 * folder's bytes and its depth as item data, which the double-click and the indenting delegate
 * read back.
 */
#include "qt/browser_boxes.h"

#include <QFile>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/host_file_system.h"
#include "platform/host_path.h"
#include "qt/drawn_icons.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

constexpr int kFolderRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 8;

// Draws each row indented by its depth.
class IndentedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The style draws the row into a narrowed copy of its rectangle: depth 3 moves the left edge
    // 24 pixels in.
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + index.data(kDepthRole).toInt() * kIndentPixels);
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) +
           QSize(index.data(kDepthRole).toInt() * kIndentPixels, 0);
  }
};

}  // namespace

FolderView::FolderView(QWidget* parent)
    : QListWidget(parent), closedFolder_(FolderIcon(false)), openFolder_(FolderIcon(true)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new IndentedRows(this));
  connect(&listing_, &QFutureWatcherBase::finished, this, [this] { ShowSubfolders(); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](const QListWidgetItem* item) {
    OpenFolder(item->data(kFolderRole).toByteArray().toStdString());
  });
}

void FolderView::AddRow(const FolderRow& row) {
  // Giving the list as parent appends the row and makes the list its owner.
  auto* item =
      new QListWidgetItem(row.open ? openFolder_ : closedFolder_, ToQString(row.text), this);
  item->setData(kFolderRole, QByteArray::fromStdString(row.folder));
  item->setData(kDepthRole, row.depth);
}

void FolderView::OpenFolder(const std::string& folder) {
  folder_ = CleanFolder(folder);
  clear();
  for (const FolderRow& row : PathRows(folder_)) AddRow(row);
  // The last row of the path is the folder itself; the subfolders come in below it later.
  setCurrentRow(count() - 1);
  subfoldersShown_ = false;
  // A new listing replaces the one under way, whose result is then never shown.
  listing_.setFuture(QtConcurrent::run([folder = folder_] {
    return SubfolderRows(folder, ListSubfolders(HostPathFromBytes(folder)));
  }));
}

void FolderView::ShowSubfolders() {
  // A cancelled listing has no result to read.
  if (listing_.isCanceled()) return;
  setUpdatesEnabled(false);
  for (const FolderRow& row : listing_.result()) AddRow(row);
  setUpdatesEnabled(true);
  subfoldersShown_ = true;
  scrollToItem(currentItem());
}

void FolderView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class goes first, so the list has dealt with the release before the callback looks at
  // it.
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && released_) released_();
}

void QtFolderBox::setFolder(std::string_view folder) {
  view_.OpenFolder(ResolveHostPath(folder).string());
}

QtDriveBox::QtDriveBox(QComboBox& box) : box_(box) {
  // Volumes are read once, here; one mounted later does not appear in this box.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) box_.addItem(volume.rootPath());
  }
}

std::string QtDriveBox::drive() const {
  return QFile::encodeName(box_.currentText()).toStdString();
}

}  // namespace vellumo::qt
