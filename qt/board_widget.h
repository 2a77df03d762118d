// The subtitle board on screen: paints the board model, drives its glides with one 10 ms tick
// that runs only while something glides, and turns a press on an object into the object event
// and then the click event.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "board/board_model.h"
#include "qt/font_measure.h"

namespace vellumo::qt {

// What is drawn of a caption: all of it, or the start of one too long for any screen.
QString ShownCaption(std::string_view caption);

// The template object's font: 宋体 at 14 pixels, falling back to an installed CJK font.
QFont TemplateObjectFont();

class BoardWidget : public QWidget {
 public:
  explicit BoardWidget(QWidget* parent);
  BoardModel& Model() { return model_; }
  void SetEvents(AnimationBoardEvents* events) { events_ = events; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Returns the columns it drew anything in (text and marks), as [left, right).
  std::pair<int, int> PaintObjects(QPainter& painter, const Rect& area, int shiftDown) const;
  std::pair<int, int> PaintPracticeMarks(QPainter& painter, int shiftDown, int ascent) const;
  void Scrolled(int dy, int remaining);
  void DropLayer();

  QFont font_;
  FontMeasure measure_;
  BoardModel model_;
  QTimer tick_;
  AnimationBoardEvents* events_ = nullptr;
  // While every line glides alike, the lines are drawn once into a layer tall enough for the
  // whole glide, and each tick only shows the layer further along: drawing text is what costs.
  QPixmap layer_;
  int layerTop_ = 0;  // where the layer's top stands on the board now
  // The columns the layer has lines or marks in: only they change as the layer moves, and the
  // buttons over the board's edge need no repaint while short lines glide.
  std::pair<int, int> layerColumns_;
};

}  // namespace vellumo::qt
