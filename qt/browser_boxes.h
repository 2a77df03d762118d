// The lesson browser's boxes: the drive box and the folder box.
#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QIcon>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "playback/folder_rows.h"

namespace vellumo::qt {

// The current folder in its place, as a classic folder list shows it: the folders from the root
// down to it, drawn open and each indented a level more, the current one selected; under it its
// subfolders. A double-click opens a row's folder, and every release of the left mouse button is
// reported. Folders are kept by the file system's bytes and shown decoded; the subfolders are
// listed on a worker, so a folder of thousands of files never stops the window.
class FolderView : public QListWidget {
 public:
  explicit FolderView(QWidget* parent);
  void SetLeftButtonReleased(std::function<void()> released) { released_ = std::move(released); }
  const std::string& Folder() const { return folder_; }
  // Shows `folder`, a host path; its sub-folders follow when the worker has listed them.
  void OpenFolder(const std::string& folder);
  // The subfolders are still being listed, or not shown yet.
  bool IsListing() const { return listing_.isRunning() || !subfoldersShown_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowSubfolders();
  void AddRow(const FolderRow& row);

  QIcon closedFolder_;
  QIcon openFolder_;
  std::string folder_;
  QFutureWatcher<std::vector<FolderRow>> listing_;
  bool subfoldersShown_ = true;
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
