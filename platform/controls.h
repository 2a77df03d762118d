// The small pieces of windows the program's rules touch: rectangles, units, windows, timers and the
// list, folder, drive and picture boxes. Texts are UTF-8.
//
// Names, one convention a layer: the ports of what the program drives (these windows and units,
// the media player, the animation board) name their operations in camelCase after the units' own
// vocabulary (`setCaption`, `play`, `addObject`); the host services the program calls as its own
// (the file system, the text codec, the settings store), the program's handlers and rules, and a
// model's own operations are PascalCase (`ReadWholeFile`, `OpenLesson`, `Tick`). Types are
// PascalCase, files snake_case.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0;
  int height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// Something placed on a window: its rectangle in client pixels, shown or hidden.
class Placed {
 public:
  virtual ~Placed() = default;
  virtual Rect rect() const = 0;
  virtual void setRect(const Rect& rect) = 0;
  virtual bool isVisible() const = 0;
  virtual void setVisible(bool visible) = 0;
};

// A label or a push button: placed, with a caption that may also hold state.
class Unit : public Placed {
 public:
  virtual std::string caption() const = 0;
  virtual void setCaption(std::string_view caption) = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::string caption() const = 0;
  virtual void setCaption(std::string_view caption) = 0;
  virtual Rect outerRect() const = 0;  // frame included, in screen pixels
  virtual void moveOuterTo(int left, int top) = 0;
  // Gives the window, frame included, the rectangle `outer` in screen pixels; nothing where it
  // would lie on no screen (a screen the learner no longer has).
  virtual void placeOuter(const Rect& outer) = 0;
  virtual Size clientSize() const = 0;
  virtual void show() = 0;
};

// A timer: interval 0 means stopped, and writing an interval greater than 0 arms it. Arming a timer
// that is already armed keeps its running countdown.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual int interval() const = 0;
  virtual void setInterval(int ms) = 0;
};

class ListBox {
 public:
  virtual ~ListBox() = default;
  virtual void clear() = 0;  // nothing is selected afterwards
  virtual void addItem(std::string_view text) = 0;
  virtual std::string selectedText() const = 0;  // empty when nothing is selected
  // Selects the first entry that reads `text`; false, and the selection kept, when none does.
  virtual bool selectItem(std::string_view text) = 0;
};

class FolderBox {
 public:
  virtual ~FolderBox() = default;
  virtual std::string folder() const = 0;
  virtual void setFolder(std::string_view folder) = 0;
};

class DriveBox {
 public:
  virtual ~DriveBox() = default;
  // The chosen drive: a letter alone ("D") on Windows, a mount path elsewhere.
  virtual std::string drive() const = 0;
};

class PictureBox : public Placed {
 public:
  // Shows the picture that `jpegBytes` holds; no bytes, or bytes that do not decode, show nothing.
  // The bytes are handed over: a page scan is megabytes, and the box may decode them elsewhere.
  virtual void showPicture(std::string jpegBytes) = 0;
  // Reads and decodes the picture file at `path` ahead of time, away from the caller where it can,
  // so that showing its bytes later is quick. Shows nothing; a missing file is passed over.
  virtual void preparePicture(std::string_view path) = 0;
  // Shows the picture file at `path` if it was prepared or is being prepared, and says so; false
  // when the caller has to read the file and show its bytes.
  virtual bool showPreparedPicture(std::string_view path) = 0;
  // The picture is fitted into the box less its bottom `pixels`, where buttons stand over it, so
  // that the page's foot is seen; 0 (as the box starts) for the whole box.
  virtual void keepFootClear(int pixels) = 0;
};

class ProcessEnd {
 public:
  virtual ~ProcessEnd() = default;
  virtual void EndProcess(int exitCode) = 0;
};

}  // namespace vellumo
