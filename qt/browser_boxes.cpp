#include "qt/browser_boxes.h"

#include <QFile>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>

#include "platform/host_file_system.h"
#include "platform/text_codec.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace fs = std::filesystem;
namespace {

constexpr int kNameBytesRole = Qt::UserRole;
constexpr const char* kParentEntry = "..";

void AddEntry(QListWidget& list, const std::string& name) {
  auto* item = new QListWidgetItem(ToQString(NameForDisplay(name)), &list);
  item->setData(kNameBytesRole, QByteArray::fromStdString(name));
}

}  // namespace

FolderView::FolderView(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(&listing_, &QFutureWatcherBase::finished, this, [this] { ShowSubfolders(); });
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](const QListWidgetItem* item) { OpenEntry(*item); });
}

void FolderView::OpenFolder(const std::string& folder) {
  std::error_code error;
  fs::path clean = fs::absolute(fs::path(folder), error).lexically_normal();
  if (!clean.has_filename() && clean.has_parent_path() && clean != clean.root_path()) {
    clean = clean.parent_path();  // "/a/b/" is "/a/b"
  }
  folder_ = clean.string();
  clear();
  if (clean != clean.root_path()) AddEntry(*this, kParentEntry);
  // A new listing replaces the one under way, whose result is then never shown.
  listing_.setFuture(QtConcurrent::run([clean] { return ListSubfolders(clean); }));
}

void FolderView::ShowSubfolders() {
  if (listing_.isCanceled()) return;
  setUpdatesEnabled(false);
  for (const std::string& name : listing_.result()) AddEntry(*this, name);
  setUpdatesEnabled(true);
}

void FolderView::OpenEntry(const QListWidgetItem& item) {
  const std::string name = item.data(kNameBytesRole).toByteArray().toStdString();
  const fs::path folder(folder_);
  OpenFolder((name == kParentEntry ? folder.parent_path() : folder / name).string());
}

void FolderView::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && released_) released_();
}

void QtFolderBox::setFolder(std::string_view folder) {
  view_.OpenFolder(ResolveHostPath(folder).string());
}

QtDriveBox::QtDriveBox(QComboBox& box) : box_(box) {
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) box_.addItem(volume.rootPath());
  }
}

std::string QtDriveBox::drive() const {
  return QFile::encodeName(box_.currentText()).toStdString();
}

}  // namespace vellumo::qt
