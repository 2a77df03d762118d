// The lesson browser's boxes: the drive box and the folder box.
#pragma once

#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>

#include <functional>

#include "platform/controls.h"

namespace vellumo::qt {

// The folders of the current folder, ".." first; a double-click opens a folder, and every release
// of the left mouse button is reported.
class FolderView : public QListView {
 public:
  explicit FolderView(QWidget* parent);
  void SetLeftButtonReleased(std::function<void()> released) { released_ = std::move(released); }
  QString Folder() const { return folder_; }
  void OpenFolder(const QString& folder);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFileSystemModel model_;
  QString folder_;
  std::function<void()> released_;
};

class QtFolderBox : public FolderBox {
 public:
  explicit QtFolderBox(FolderView& view) : view_(view) {}
  std::string folder() const override;
  void setFolder(std::string_view folder) override;

 private:
  FolderView& view_;
};

// The mounted volumes; a volume's root is its mount path.
class QtDriveBox : public DriveBox {
 public:
  explicit QtDriveBox(QComboBox& box);
  std::string drive() const override;

 private:
  QComboBox& box_;
};

}  // namespace vellumo::qt
