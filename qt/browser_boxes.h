// The lesson browser's boxes: the drive box and the folder box.
#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace vellumo::qt {

// The folders of the current folder, ".." first; a double-click opens a folder, and every release
// of the left mouse button is reported. Folders are kept by the file system's bytes and shown
// decoded; they are listed on a worker, so a folder of thousands of files never stops the window.
class FolderView : public QListWidget {
 public:
  explicit FolderView(QWidget* parent);
  void SetLeftButtonReleased(std::function<void()> released) { released_ = std::move(released); }
  const std::string& Folder() const { return folder_; }
  // Shows `folder`, a host path; its sub-folders follow when the worker has listed them.
  void OpenFolder(const std::string& folder);
  bool IsListing() const { return listing_.isRunning(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowSubfolders();
  void OpenEntry(const QListWidgetItem& item);

  std::string folder_;
  QFutureWatcher<std::vector<std::string>> listing_;
  std::function<void()> released_;
};

class QtFolderBox : public FolderBox {
 public:
  explicit QtFolderBox(FolderView& view) : view_(view) {}
  std::string folder() const override { return view_.Folder(); }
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
