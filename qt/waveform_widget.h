// The timing editor's waveform strip: draws the picture the program gives it and tells the program
// where the pointer was pressed, moved and released.
#pragma once

#include <QWidget>

#include <functional>

#include "lesson/waveform_view.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class WaveformWidget : public QWidget {
 public:
  explicit WaveformWidget(QWidget* parent);
  void Show(const WaveformPicture& picture);
  const WaveformPicture& Picture() const { return picture_; }

  std::function<void(int)> onPressed;
  std::function<void(int)> onDragged;
  std::function<void(int)> onReleased;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WaveformPicture picture_;
};

class QtWaveformView : public QtPlaced<WaveformView, WaveformWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showWaveform(const WaveformPicture& picture) override { widget_.Show(picture); }
};

}  // namespace vellumo::qt
