// The play window built from Qt widgets as its form lays it out.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "lesson/play_window_form.h"
#include "qt/browser_boxes.h"
#include "qt/form_units.h"
#include "qt/form_window.h"
#include "qt/lesson_list.h"
#include "qt/media_player_widget.h"
#include "qt/qt_unit.h"

namespace vellumo {
class Program;
}

namespace vellumo::qt {

class PlayWindowQt {
 public:
  PlayWindowQt();
  PlayWindowForm& Form() { return form_; }
  // Call it once: a second call would add another connection to the drive box, and one change
  // would then be reported twice.
  void Connect(Program& program);

  FormWindow window;
  // Stands before the pointers below because their initialisers look the widgets up in it.
  FormUnits units{window, PlayWindowUnits()};
  FolderView* folderView;
  QComboBox* driveBox;
  LessonList* lessonList;
  QLabel* clockLabel;
  MediaPlayerWidget* player;
  QLabel* playStateLabel;
  QPushButton* playPauseButton;

 private:
  QtWindow window_{window};
  QtFolderBox folderBox_;
  QtDriveBox driveBox_;
  QtListBox lessonList_;
  QtUnit clockLabel_;
  QtUnit playStateLabel_;
  QtUnit playPauseButton_;
  QtTimer playClock_{Qt::PreciseTimer, 0};  // armed by the start-up
  // Declared last because it is built from the adapters above, and so it is destroyed before them.
  PlayWindowForm form_;
};

}  // namespace vellumo::qt
