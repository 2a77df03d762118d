// The page picture: the bytes of a JPEG, scaled to fit the box and keeping their aspect.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <string>

#include "platform/controls.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  void SetPicture(QPixmap picture);
  const QPixmap& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPixmap picture_;
  QPixmap scaled_;  // the picture at the box's size, made once per picture and size
};

class QtPictureBox : public QtPlaced<PictureBox, PictureWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showPicture(std::string_view jpegBytes) override;

 private:
  std::string shownBytes_;  // the play clock shows a marked page again every tick of its second
};

}  // namespace vellumo::qt
