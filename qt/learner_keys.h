// The program's keys in both windows: Qt's key codes translated into the core's keys, and what the
// core's table answers carried out; the panel over the board that lists every key (any key closes
// it), and a menu of every command with its keys, checked where it is on, for whoever does not
// know them yet.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QWidget>

#include <optional>

#include "app/key_table.h"

namespace vellumo {
class Program;
}

namespace vellumo::qt {

class LearnerKeys : public QObject {
 public:
  // Watches the keys pressed anywhere in `playWindow` and `readingWindow`; `lists` are the lists
  // that find an entry by the letters typed and use the arrows; `ownArrows` are the other
  // widgets that use the arrow and page keys themselves; the help panel covers `board`.
  LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow, QWidget& board,
              std::initializer_list<const QWidget*> lists,
              std::initializer_list<const QWidget*> ownArrows);
  // Shows the menu of every action with its key at `globalPos`; returns it, open.
  QMenu* ShowMenu(const QPoint& globalPos);
  void ShowHelp();
  bool HelpShown() const { return help_ != nullptr && help_->isVisible(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Does what `command` asks: the learner's action through the program, or the window's own.
  void Carry(const Command& command);
  // What `widget`, which a key is delivered to (the focused one), keeps of the keys.
  KeyFocus FocusOf(const QWidget* widget) const;
  void ToggleFullScreen();
  // The panel over the whole board, its rows in as many columns as the board's height needs.
  void FitHelp();

  Program& program_;
  QWidget& playWindow_;
  QWidget& readingWindow_;
  QWidget& board_;
  std::vector<const QWidget*> lists_;
  std::vector<const QWidget*> ownArrows_;
  QLabel* help_ = nullptr;
  Qt::WindowStates stateBeforeFullScreen_;
};

}  // namespace vellumo::qt
