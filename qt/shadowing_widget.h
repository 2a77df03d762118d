// Shadowing's strip on Qt: draws the picture the program gives it.
#pragma once

#include <QWidget>

#include "lesson/shadowing_view.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class ShadowingWidget : public QWidget {
 public:
  explicit ShadowingWidget(QWidget* parent);
  void Show(const ShadowPicture& picture);
  const ShadowPicture& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShadowPicture picture_;
};

class QtShadowingView : public QtPlaced<ShadowingView, ShadowingWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showShadowing(const ShadowPicture& picture) override { widget_.Show(picture); }
};

}  // namespace vellumo::qt
