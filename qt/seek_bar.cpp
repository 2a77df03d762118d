#include "qt/seek_bar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vellumo::qt {
namespace {

constexpr int kSmallStepMs = 5'000;
constexpr int kLargeStepMs = 30'000;

}  // namespace

SeekBar::SeekBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setSingleStep(kSmallStepMs);
  setPageStep(kLargeStepMs);
  setFocusPolicy(Qt::StrongFocus);
  // Every move the user makes (drag, step, jump) comes here with the new position already set.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (action != QAbstractSlider::SliderNoAction && seek_) seek_(sliderPosition());
  });
}

void SeekBar::ShowPosition(int ms) {
  if (!isSliderDown()) setValue(ms);
}

QRect SeekBar::HandleRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void SeekBar::sliderChange(SliderChange change) {
  // While playing the position changes ten times a second, but the handle moves only when it
  // reaches the next pixel: repaint then, not at every change.
  const QRect handle = HandleRect();
  if (change == SliderValueChange && handle == shownHandle_) return;
  shownHandle_ = handle;
  QSlider::sliderChange(change);
}

int SeekBar::ValueAt(int x) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle = HandleRect();
  const int span = groove.width() - handle.width();
  return QStyle::sliderValueFromPosition(
      minimum(), maximum(), x - groove.left() - handle.width() / 2, span, option.upsideDown);
}

void SeekBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (!HandleRect().contains(event->position().toPoint())) {
      // Jump to where the groove was clicked; the handle is then under the pointer, so the same
      // press goes on as a drag.
      setSliderPosition(ValueAt(event->position().toPoint().x()));
      triggerAction(QAbstractSlider::SliderMove);
    }
  }
  QSlider::mousePressEvent(event);
}

}  // namespace vellumo::qt
