/*
 * Carries key presses in the play and reading windows, and picks from the learner's menu, to the
 * program. A filter on the whole application sees a press before the widget does, turns it into a
 * core key, and asks CommandForKey what it means given the modifiers and the kind of widget that
 * has it. Keys and menu items both end in Carry, which passes learner actions to the program and
 * handles full screen and help here. While the help panel shows, the next press in either window
 * only closes it.
 */
#include "qt/learner_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "app/learner_menu.h"
#include "app/program.h"
#include "qt/white_background.h"

namespace vellumo::qt {
namespace {

// Qt's key codes for the core's keys; the keypad's +, − and 0 come as the same codes.
std::optional<Key> CoreKey(int key) {
  // Return and the keypad's Enter are separate codes in Qt and become one core key. A code missing
  // from this table is never offered to CommandForKey, so a new shortcut needs its row here too.
  static constexpr std::pair<int, Key> kKeys[] = {
      {Qt::Key_Space, Key::kSpace},
      {Qt::Key_Left, Key::kLeft},
      {Qt::Key_Right, Key::kRight},
      {Qt::Key_PageUp, Key::kPageUp},
      {Qt::Key_PageDown, Key::kPageDown},
      {Qt::Key_F1, Key::kF1},
      {Qt::Key_F2, Key::kF2},
      {Qt::Key_F3, Key::kF3},
      {Qt::Key_F4, Key::kF4},
      {Qt::Key_F5, Key::kF5},
      {Qt::Key_F6, Key::kF6},
      {Qt::Key_F11, Key::kF11},
      {Qt::Key_Return, Key::kEnter},
      {Qt::Key_Enter, Key::kEnter},
      {Qt::Key_J, Key::kJ},
      {Qt::Key_K, Key::kK},
      {Qt::Key_V, Key::kV},
      {Qt::Key_W, Key::kW},
      {Qt::Key_Y, Key::kY},
      {Qt::Key_Z, Key::kZ},
      {Qt::Key_A, Key::kA},
      {Qt::Key_L, Key::kL},
      {Qt::Key_P, Key::kP},
      {Qt::Key_R, Key::kR},
      {Qt::Key_S, Key::kS},
      {Qt::Key_T, Key::kT},
      {Qt::Key_E, Key::kE},
      {Qt::Key_BracketLeft, Key::kLeftBracket},
      {Qt::Key_BracketRight, Key::kRightBracket},
      {Qt::Key_Backslash, Key::kBackslash},
      {Qt::Key_Comma, Key::kComma},
      {Qt::Key_Period, Key::kPeriod},
      {Qt::Key_Question, Key::kQuestionMark},
      {Qt::Key_Equal, Key::kEquals},
      {Qt::Key_Plus, Key::kPlus},
      {Qt::Key_Minus, Key::kMinus},
      {Qt::Key_0, Key::kZero},
      {Qt::Key_Delete, Key::kDelete},
  };
  for (const auto& [code, core] : kKeys) {
    if (code == key) return core;
  }
  return std::nullopt;
}

}  // namespace

LearnerKeys::LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow,
                         QWidget& board, std::initializer_list<const QWidget*> lists,
                         std::initializer_list<const QWidget*> ownArrows)
    : program_(program),
      playWindow_(playWindow),
      readingWindow_(readingWindow),
      board_(board),
      lists_(lists),
      ownArrows_(ownArrows) {
  // On the application, not on the two windows, because a filter on a window would not see the
  // events sent to its children.
  QApplication::instance()->installEventFilter(this);
}

// The widget itself is compared, not its ancestors: a child inside one of the lists counts as
// kNothing unless it is a line edit.
KeyFocus LearnerKeys::FocusOf(const QWidget* widget) const {
  if (qobject_cast<const QLineEdit*>(widget) != nullptr) return KeyFocus::kText;
  if (std::find(lists_.begin(), lists_.end(), widget) != lists_.end()) return KeyFocus::kList;
  if (std::find(ownArrows_.begin(), ownArrows_.end(), widget) != ownArrows_.end()) {
    return KeyFocus::kArrows;
  }
  return KeyFocus::kNothing;
}

void LearnerKeys::Carry(const Command& command) {
  if (command.learner) program_.OnLearnerAction(*command.learner);
  if (command.window == WindowAction::kFullScreen) ToggleFullScreen();
  if (command.window == WindowAction::kHelp) ShowHelp();
}

void LearnerKeys::ToggleFullScreen() {
  // Full screen replaces maximised or normal, and leaving it returns to whichever it was.
  if (readingWindow_.isFullScreen()) {
    readingWindow_.setWindowState(stateBeforeFullScreen_);
    return;
  }
  // The minimised bit is dropped so that leaving full screen cannot minimise the window. From a
  // maximised window, maximised is remembered and full screen alone is set; the next toggle puts
  // maximised back.
  stateBeforeFullScreen_ = readingWindow_.windowState() & ~Qt::WindowMinimized;
  readingWindow_.setWindowState((stateBeforeFullScreen_ & ~Qt::WindowMaximized) |
                                Qt::WindowFullScreen);
}

void LearnerKeys::ShowHelp() {
  // Made at the first request and then kept, as a child of the board so that it lies over it and
  // goes with it.
  if (help_ == nullptr) {
    help_ = new QLabel(&board_);
    help_->setAlignment(Qt::AlignCenter);
    help_->setAutoFillBackground(true);
    SetWhiteBackground(*help_);
  }
  FitHelp();
  help_->show();
  help_->raise();
}

void LearnerKeys::FitHelp() {
  // Every key shows at any size: the rows go on in another column where the board ends.
  help_->setGeometry(board_.rect());
  // With a line spacing of 18 a row counts as 20 pixels, and a board 416 high offers KeyColumns
  // 400 of them.
  const int rowHeight = help_->fontMetrics().lineSpacing() + 2;
  QString table = QStringLiteral("<table align=\"center\" cellspacing=\"0\"><tr>");
  for (const std::vector<KeyRow>& column : KeyColumns(KeyRows(), rowHeight, board_.height() - 16)) {
    QString rows;
    for (const KeyRow& row : column) {
      // One arg call fills both places, so a percent sign and digit within the keys' text is not
      // taken for a place to fill.
      rows += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2&nbsp;&nbsp;&nbsp;</td></tr>")
                  .arg(QString::fromStdString(row.keys).toHtmlEscaped(),
                       QString::fromStdString(row.text));
    }
    table += QStringLiteral("<td valign=\"top\"><table>") + rows + QStringLiteral("</table></td>");
  }
  help_->setText(table + QStringLiteral("</tr></table>"));
}

// popup returns while the menu is still open, and the menu deletes itself once closed, so the
// returned pointer must not be kept beyond that.
QMenu* LearnerKeys::ShowMenu(const QPoint& globalPos) {
  auto* menu = new QMenu(&readingWindow_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const MenuEntry& entry : LearnerMenu()) {
    if (entry.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    // Qt draws what follows the tab in the shortcut column. It is only text: no shortcut is set on
    // the action, and the key itself is handled by eventFilter.
    QAction* item =
        menu->addAction(QString::fromStdString(MenuEntryText(entry, program_)) + QLatin1Char('\t') +
                        QString::fromStdString(KeyLabel(entry.command)));
    std::optional<bool> ticked = MenuEntryTicked(entry, program_);
    // Whether full screen is on is the window's state, so its tick is taken from there, over
    // whatever MenuEntryTicked said.
    if (entry.command.window == WindowAction::kFullScreen) ticked = readingWindow_.isFullScreen();
    // Copied into the lambda, which runs after this loop is over.
    const Command command = entry.command;
    connect(item, &QAction::triggered, this, [this, command] { Carry(command); });
    if (ticked) {
      item->setCheckable(true);
      item->setChecked(*ticked);
    }
  }
  menu->popup(globalPos);
  return menu;
}

// Returning true stops the event here; false lets it go on to its receiver. A press that a widget
// then ignores is offered to its parent, and comes through here again with the parent as the
// watched object.
bool LearnerKeys::eventFilter(QObject* watched, QEvent* event) {
  // The panel on show covers the board at whatever size the window gives it; a hidden one is laid
  // out when it is shown next.
  if (event->type() == QEvent::Resize && watched == &board_ && HelpShown()) {
    FitHelp();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // Qt delivers a press to the native window's object first, then to the widget with the focus.
  // The first is no QWidget and is let by, so the press is judged by the widget that has it.
  if (widget == nullptr) return false;
  const QWidget* window = widget->window();
  // Dialogs and open menus are windows of their own, so they keep their keys.
  if (window != &playWindow_ && window != &readingWindow_) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (HelpShown()) {  // any key closes the panel, and does nothing else
    help_->hide();
    return true;
  }
  const std::optional<Key> core = CoreKey(key->key());
  if (!core) return false;
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  // Alt and Meta count as one flag. Shift is not passed on; where it changes the character, the
  // key code already differs, as with the question mark.
  const std::optional<Command> command =
      CommandForKey({*core, (modifiers & Qt::ControlModifier) != 0,
                     (modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0, FocusOf(widget)});
  if (!command) return false;
  Carry(*command);
  return true;
}

}  // namespace vellumo::qt
