// The learner's keys in both windows: Space plays or pauses, ← and → go to the line before or
// after, R hears the current line again, S turns sentence mode (点读) on and off, Page Up and Page
// Down turn pages, F11 shows the reading
// window on the whole screen and back. The seek bar and the lesson list keep the arrows and page
// keys while they have the focus, as a player's seek bar and a list do. A menu lists them all, with
// their keys, for whoever does not know them yet.
#pragma once

#include <QMenu>
#include <QObject>
#include <QWidget>

#include <optional>

#include "practice/learner_action.h"

namespace vellumo {
class Program;
}

namespace vellumo::qt {

class LearnerKeys : public QObject {
 public:
  // Watches the keys pressed anywhere in `playWindow` and `readingWindow`; `ownArrows` are the
  // widgets that use the arrow and page keys themselves.
  LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow,
              std::initializer_list<const QWidget*> ownArrows);
  // Shows the menu of every action with its key at `globalPos`; returns it, open.
  QMenu* ShowMenu(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<LearnerAction> ActionFor(int key, const QWidget* focus) const;
  void ToggleFullScreen();

  Program& program_;
  QWidget& playWindow_;
  QWidget& readingWindow_;
  std::vector<const QWidget*> ownArrows_;
};

}  // namespace vellumo::qt
