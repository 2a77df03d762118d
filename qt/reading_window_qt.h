// The reading window built from Qt widgets as its form lays it out.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "lesson/reading_window_form.h"
#include "qt/board_widget.h"
#include "qt/dictation_widget.h"
#include "qt/form_units.h"
#include "qt/form_window.h"
#include "qt/picture_box.h"
#include "qt/qt_unit.h"
#include "qt/shadowing_widget.h"
#include "qt/waveform_widget.h"

namespace vellumo {
class Program;
}

namespace vellumo::qt {

class ReadingWindowQt {
 public:
  ReadingWindowQt();
  ReadingWindowForm& Form() { return form_; }
  // Call it after construction, when the widgets it hooks up exist. Until then lineTimer_ has no
  // tick handler.
  void Connect(Program& program);

  FormWindow window;
  // Must stay below window, which it is built on, and above the pointers that are looked up in it.
  FormUnits units{window, ReadingWindowUnits()};
  QPushButton* playPauseButton;
  QPushButton* screenModeButton;
  QPushButton* showPageButton;
  QPushButton* previousPageButton;
  QPushButton* nextPageButton;
  BoardWidget* board;
  PictureWidget* pagePicture;
  QLabel* pageCounter;
  // This strip and the two after it are created by the constructor, not found in units.
  WaveformWidget* waveform;
  DictationWidget* dictation;
  ShadowingWidget* shadowing;

 private:
  QtWindow window_{window};
  QtUnit playPauseButton_;
  QtUnit screenModeButton_;
  QtUnit showPageButton_;
  QtUnit previousPageButton_;
  QtUnit nextPageButton_;
  QtPictureBox pagePicture_;
  QtUnit pageCounter_;
  // Starts stopped, as interval 0 means; it ticks only once a positive interval is set.
  QtTimer lineTimer_{Qt::PreciseTimer, 0};
  QtWaveformView waveform_;
  QtDictationView dictation_;
  QtShadowingView shadowing_;
  // Must stay last: its initialiser uses the adapters above.
  ReadingWindowForm form_;
};

}  // namespace vellumo::qt
