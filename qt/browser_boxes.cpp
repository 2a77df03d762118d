#include "qt/browser_boxes.h"

#include <QDir>
#include <QMouseEvent>
#include <QStorageInfo>

#include "platform/host_file_system.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {

FolderView::FolderView(QWidget* parent) : QListView(parent) {
  model_.setFilter(QDir::AllDirs | QDir::NoDot);
  model_.setReadOnly(true);
  setModel(&model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (model_.isDir(index)) OpenFolder(model_.filePath(index));
  });
}

void FolderView::OpenFolder(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  folder_ = QDir::toNativeSeparators(clean);
  model_.setRootPath(clean);
  setRootIndex(model_.index(clean));
  model_.sort(0);
}

void FolderView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && released_) released_();
}

std::string QtFolderBox::folder() const {
  return ToUtf8(view_.Folder());
}

void QtFolderBox::setFolder(std::string_view folder) {
  view_.OpenFolder(QString::fromStdString(ResolveHostPath(folder).string()));
}

QtDriveBox::QtDriveBox(QComboBox& box) : box_(box) {
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) box_.addItem(volume.rootPath());
  }
}

std::string QtDriveBox::drive() const {
  return ToUtf8(box_.currentText());
}

}  // namespace vellumo::qt
