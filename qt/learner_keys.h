// The learner's keys in both windows (the table is in ActionFor and in the help panel), F11 for
// the reading window on the whole screen, and F1 or ? for a panel over the board that lists every
// key; any key closes it. The seek bar and the lesson list keep the arrows and page keys while they
// have the focus, as a player's seek bar and a list do. A menu lists every action with its key,
// checked where it is on, for whoever does not know them yet.
#pragma once

#include <QLabel>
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
  // widgets that use the arrow and page keys themselves; the help panel covers `board`.
  LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow, QWidget& board,
              std::initializer_list<const QWidget*> ownArrows);
  // Shows the menu of every action with its key at `globalPos`; returns it, open.
  QMenu* ShowMenu(const QPoint& globalPos);
  void ShowHelp();
  bool HelpShown() const { return help_ != nullptr && help_->isVisible(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<LearnerAction> ActionFor(int key, Qt::KeyboardModifiers modifiers,
                                         const QWidget* focus) const;
  void ToggleFullScreen();

  Program& program_;
  QWidget& playWindow_;
  QWidget& readingWindow_;
  QWidget& board_;
  std::vector<const QWidget*> ownArrows_;
  QLabel* help_ = nullptr;
};

}  // namespace vellumo::qt
