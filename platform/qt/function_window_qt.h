// The reading window built from Qt widgets as its form lays it out.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/qt/board_widget.h"
#include "platform/qt/form_window.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/qt_unit.h"
#include "reading/function_window_form.h"

namespace vellumo {
class Program;
}

namespace vellumo::qt {

class FunctionWindowQt {
 public:
  FunctionWindowQt();
  FunctionWindowForm& Form() { return form_; }
  void Connect(Program& program);

  FormWindow window;
  QPushButton* playPauseButton;     // 按钮5
  QPushButton* screenModeButton;    // 按钮4
  QPushButton* showPageButton;      // 按钮3
  QPushButton* previousPageButton;  // 按钮2
  QPushButton* nextPageButton;      // 按钮1
  BoardWidget* board;
  PictureWidget* picture;
  QLabel* pageCounter;

 private:
  QtWindow window_{window};
  QtUnit 按钮5_;
  QtUnit 按钮4_;
  QtUnit 按钮3_;
  QtUnit 按钮2_;
  QtUnit 按钮1_;
  QtPictureBox 图片框1_;
  QtUnit 透明标签3_;
  QtTimer lineTimer_{Qt::PreciseTimer, 0};
  FunctionWindowForm form_;
};

}  // namespace vellumo::qt
