// The page picture: the bytes of a picture file, decoded on a worker and shown scaled to fit the
// box, keeping its aspect. A 300-dpi scan or a huge picture never stops the window.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <string>

#include "platform/controls.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  // Decodes `bytes` on a worker and shows the picture when it is ready; a later call wins.
  void ShowDecoded(std::string bytes);
  const QImage& Picture() const { return picture_; }
  bool IsDecoding() const { return decodingUnderWay_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetPicture(QImage picture);

  QFutureWatcher<QImage> decoding_;
  bool decodingUnderWay_ = false;
  QImage picture_;
  QImage scaled_;  // the picture at the box's size, made once per picture and size
};

class QtPictureBox : public QtPlaced<PictureBox, PictureWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showPicture(std::string_view jpegBytes) override;

 private:
  std::string shownBytes_;  // the play clock shows a marked page again every tick of its second
};

}  // namespace vellumo::qt
