// The windows' pieces as elements of the page: each is named by its element's id and keeps what
// the program set on it, so that reading it back never asks the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace vellumo::web {

class DomUnit : public Unit {
 public:
  DomUnit(const char* id, const Rect& rect, std::string_view caption, bool visible = true);
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override;
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override;
  std::string caption() const override { return caption_; }
  void setCaption(std::string_view caption) override;

 private:
  const char* id_;
  Rect rect_;
  std::string caption_;
  bool visible_;
};

// One of the page's two panes, standing for a window: its client area is the pane's, and it
// neither moves nor has a frame of its own.
class DomWindow : public Window {
 public:
  DomWindow(const char* id, std::string_view caption);
  std::string caption() const override { return caption_; }
  void setCaption(std::string_view caption) override;
  Rect outerRect() const override;
  void moveOuterTo(int /*left*/, int /*top*/) override {}
  void placeOuter(const Rect& /*outer*/) override {}
  Size clientSize() const override;
  void show() override {}

 private:
  const char* id_;
  std::string caption_;
};

// A timer on the browser's clock; the page fires it by its number.
class DomTimer : public Timer {
 public:
  DomTimer();
  ~DomTimer() override;
  DomTimer(const DomTimer&) = delete;
  DomTimer& operator=(const DomTimer&) = delete;
  int interval() const override { return interval_; }
  void setInterval(int ms) override;
  void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }
  // Timer `id` fired; a timer stopped or gone meanwhile does nothing.
  static void Fire(int id);

 private:
  int id_;
  int interval_ = 0;
  std::function<void()> tick_;
};

// The lesson list: entries in the page's list, one selected; a press on an entry selects it and
// reports the choice, as a Windows list box does.
class DomListBox : public ListBox {
 public:
  explicit DomListBox(const char* id) : id_(id) {}
  void clear() override;
  void addItem(std::string_view text) override;
  std::string selectedText() const override;
  bool selectItem(std::string_view text) override;
  // The learner pressed entry `index`: it is selected and the choice reported; true when there
  // is such an entry.
  bool Choose(int index);
  void SetChosen(std::function<void()> chosen) { chosen_ = std::move(chosen); }

 private:
  void Show() const;

  const char* id_;
  std::vector<std::string> items_;
  int selected_ = -1;
  std::function<void()> chosen_;
};

// The folder box: the folder it stands in, shown with its subfolders (the page's file system).
class DomFolderBox : public FolderBox {
 public:
  std::string folder() const override { return folder_; }
  void setFolder(std::string_view folder) override;
  // Shows the folder and its subfolders as they are now (after lessons were added).
  void Show() const;

 private:
  std::string folder_;
};

// The page's file system has one drive, its root.
class RootDrive : public DriveBox {
 public:
  std::string drive() const override { return "/"; }
};

class DomPictureBox : public PictureBox {
 public:
  DomPictureBox(const char* id, const Rect& rect) : id_(id), rect_(rect) {}
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override;
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override;
  void showPicture(std::string jpegBytes) override;
  // The browser decodes pictures away from the page's thread by itself: nothing to prepare.
  void preparePicture(std::string_view /*path*/) override {}
  bool showPreparedPicture(std::string_view /*path*/) override { return false; }
  void keepFootClear(int pixels) override;

 private:
  const char* id_;
  Rect rect_;
  bool visible_ = true;
};

}  // namespace vellumo::web
