// Hand-written fakes of the window ports: they hold what is written and let tests read it back.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace vellumo {

// Setters change only their own field, so a hidden unit keeps its rectangle and caption, and
// nothing is called back.
class FakeUnit : public Unit {
 public:
  FakeUnit(Rect rect, std::string caption, bool visible)
      : rect_(rect), caption_(std::move(caption)), visible_(visible) {}
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override { rect_ = rect; }
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  std::string caption() const override { return caption_; }
  void setCaption(std::string_view caption) override { caption_ = caption; }

 private:
  Rect rect_;
  std::string caption_;
  bool visible_;
};

class FakeWindow : public Window {
 public:
  FakeWindow(Rect outer, std::string caption) : outer_(outer), caption_(std::move(caption)) {}
  std::string caption() const override { return caption_; }
  void setCaption(std::string_view caption) override { caption_ = caption; }
  Rect outerRect() const override { return outer_; }
  // Only the corner moves; width and height stay, so the client size reported does not change.
  void moveOuterTo(int left, int top) override {
    outer_.left = left;
    outer_.top = top;
  }
  // Replaces the whole outer rectangle but not a client size given earlier through Resize, which
  // goes on being reported.
  void placeOuter(const Rect& outer) override { outer_ = outer; }
  // Without a frame of its own, the client area is the outer size unless a test says otherwise.
  Size clientSize() const override {
    // The width alone decides: a client width of zero or less counts as not given, whatever the
    // height. An outer size of 800 by 600 is then reported as 800 by 600.
    return client_.width > 0 ? client_ : Size{outer_.width, outer_.height};
  }
  void show() override { shown = true; }

  void Resize(Rect outer, Size client) {
    outer_ = outer;
    client_ = client;
  }
  bool shown = false;

 private:
  Rect outer_;
  Size client_;
  std::string caption_;
};

// Fired by the test, never by waiting.
class FakeTimer : public Timer {
 public:
  explicit FakeTimer(int interval) : interval_(interval) {}
  int interval() const override { return interval_; }
  void setInterval(int ms) override {
    // Counts only the step from stopped to running, so it must look at the old interval before
    // that is overwritten: 0 to 500 adds one, 500 to 200 adds none. An interval given to the
    // constructor is not counted.
    if (ms > 0 && interval_ == 0) ++armings;
    interval_ = ms > 0 ? ms : 0;
  }
  bool IsArmed() const { return interval_ > 0; }
  int armings = 0;  // how often a stopped timer was armed

 private:
  int interval_;
};

class FakeListBox : public ListBox {
 public:
  // The selection goes with the items, since its index would otherwise point past the end of the
  // emptied list.
  void clear() override {
    items.clear();
    selected = -1;
  }
  void addItem(std::string_view text) override { items.emplace_back(text); }
  std::string selectedText() const override {
    return selected >= 0 ? items[static_cast<std::size_t>(selected)] : std::string();
  }
  // Picks the first of equal texts. When none matches, the earlier selection stays as it was.
  bool selectItem(std::string_view text) override {
    const auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) return false;
    selected = static_cast<int>(found - items.begin());
    return true;
  }
  std::vector<std::string> items;
  int selected = -1;
};

class FakeFolderBox : public FolderBox {
 public:
  std::string folder() const override { return folder_; }
  void setFolder(std::string_view folder) override { folder_ = folder; }

 private:
  std::string folder_;
};

class FakeDriveBox : public DriveBox {
 public:
  std::string drive() const override { return drive_; }
  // Set directly by the test, standing for the drive the user picked.
  std::string drive_;
};

class FakePictureBox : public PictureBox {
 public:
  explicit FakePictureBox(Rect rect) : rect_(rect) {}
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override { rect_ = rect; }
  // Visible whatever setVisible is told, as that call is ignored.
  bool isVisible() const override { return true; }
  void setVisible(bool) override {}
  void showPicture(std::string jpegBytes) override {
    picture = std::move(jpegBytes);
    ++shows;
  }
  // Repeated requests for a path are each kept in `prepared`, while `ready` holds it once. A test
  // may also fill `ready` itself and leave preparesFiles false.
  void preparePicture(std::string_view path) override {
    prepared.emplace_back(path);
    if (preparesFiles) ready.emplace(path);
  }
  // A path not ready leaves the picture and the count untouched. A ready one stays ready and can
  // be shown again; the "prepared " prefix lets a test tell this route from showPicture.
  bool showPreparedPicture(std::string_view path) override {
    if (!ready.contains(std::string(path))) return false;
    picture = "prepared " + std::string(path);
    ++shows;
    return true;
  }
  void keepFootClear(int pixels) override { clearFoot = pixels; }
  int clearFoot = 0;
  std::string picture;
  int shows = 0;
  std::vector<std::string> prepared;
  std::set<std::string> ready;  // paths the box has prepared, or is preparing
  bool preparesFiles = false;   // as a box that reads the files it is given

 private:
  Rect rect_;
};

// EndProcess returns here, so the code after the call goes on running in a test, and a second call
// adds a second code.
class FakeProcessEnd : public ProcessEnd {
 public:
  void EndProcess(int exitCode) override { exitCodes.push_back(exitCode); }
  std::vector<int> exitCodes;
};

}  // namespace vellumo
