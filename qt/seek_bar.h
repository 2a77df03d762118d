// The player's position bar, as in any media player: dragging the handle, a click anywhere in the
// groove, the arrow keys (small steps) and Page Up / Page Down (large steps) all seek.
#pragma once

#include <QSlider>

#include <functional>

namespace vellumo::qt {

class SeekBar : public QSlider {
 public:
  explicit SeekBar(QWidget* parent);
  // `seek` gets the position the user asked for, in milliseconds.
  void SetSeek(std::function<void(int)> seek) { seek_ = std::move(seek); }
  // Shows the player's position, unless the user holds the handle.
  void ShowPosition(int ms);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  int ValueAt(int x) const;
  QRect HandleRect() const;
  QRect shownHandle_;

  std::function<void(int)> seek_;
};

}  // namespace vellumo::qt
