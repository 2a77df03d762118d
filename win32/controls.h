// The core's small ports on Win32 child controls: labels and buttons, timers, the lesson list (a
// real LISTBOX), the folder box (a LISTBOX of folders with ".." that is entered on double-click)
// and the drive box (a COMBOBOX of the drives).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "playback/folder_rows.h"
#include "win32/form_window.h"

namespace vellumo::win32 {

// Every child control gets its own id from here.
int NextControlId();

// A child control placed on a form: its rectangle in client pixels, shown or hidden.
class ChildControl : public Placed {
 public:
  ChildControl(FormWindow& form, const wchar_t* type, DWORD style, const Rect& rect,
               std::string_view text = {});
  HWND Handle() const { return hwnd_; }
  int Id() const { return id_; }
  Rect rect() const override;
  void setRect(const Rect& rect) override;
  bool isVisible() const override;
  void setVisible(bool visible) override;

 protected:
  HWND hwnd_;
  int id_;
};

// A STATIC label or a BUTTON: its caption is its window text.
class ControlUnit : public ChildControl, public Unit {
 public:
  using ChildControl::ChildControl;
  Rect rect() const override { return ChildControl::rect(); }
  void setRect(const Rect& r) override { ChildControl::setRect(r); }
  bool isVisible() const override { return ChildControl::isVisible(); }
  void setVisible(bool visible) override { ChildControl::setVisible(visible); }
  std::string caption() const override;
  void setCaption(std::string_view caption) override;
};

// A timer on a hidden message window; interval 0 is stopped.
class TickTimer : public Timer {
 public:
  TickTimer();
  ~TickTimer() override;
  void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }
  int interval() const override { return interval_; }
  void setInterval(int ms) override;

 private:
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD);
  std::function<void()> tick_;
  int interval_ = 0;
  UINT_PTR id_ = 0;
};

// Subclasses `control` so that `released` runs after every left-button release over it.
void ReportLeftButtonReleases(HWND control, std::function<void()> released);

// The lesson list: entries keep the names' bytes; every left-button release over an entry (and a
// key that moves the selection) chooses it again.
class LessonListBox : public ChildControl, public ListBox {
 public:
  LessonListBox(FormWindow& form, const Rect& rect);
  void SetChosen(std::function<void()> chosen);
  void clear() override;
  void addItem(std::string_view text) override;
  std::string selectedText() const override;
  bool selectItem(std::string_view text) override;

 private:
  std::vector<std::string> names_;
};

// The folder box: the folders from the root down to the current one, each indented a level more,
// the current one selected, and its subfolders under it; a double-click opens a row's folder, and
// a left-button release over the box is reported.
class FolderListBox : public ChildControl, public FolderBox {
 public:
  FolderListBox(FormWindow& form, const Rect& rect);
  void SetLeftButtonReleased(std::function<void()> released);
  std::string folder() const override { return folder_; }
  void setFolder(std::string_view folder) override;

 private:
  void Enter(int index);
  std::string folder_;
  std::vector<FolderRow> rows_;
};

// The drive box: "C", "D", ... from the system's logical drives.
class DriveComboBox : public ChildControl, public DriveBox {
 public:
  DriveComboBox(FormWindow& form, const Rect& rect);
  std::string drive() const override;
  // Shows the drive of `folder` as the chosen one.
  void ShowDriveOf(std::string_view folder);
};

}  // namespace vellumo::win32
