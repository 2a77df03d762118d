#include "qt/learner_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include "app/learner_menu.h"
#include "app/program.h"
#include "qt/white_background.h"

namespace vellumo::qt {

LearnerKeys::LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow,
                         QWidget& board, std::initializer_list<const QWidget*> ownArrows)
    : program_(program),
      playWindow_(playWindow),
      readingWindow_(readingWindow),
      board_(board),
      ownArrows_(ownArrows) {
  QApplication::instance()->installEventFilter(this);
}

std::optional<LearnerAction> LearnerKeys::ActionFor(int key, Qt::KeyboardModifiers modifiers,
                                                    const QWidget* focus) const {
  if (modifiers & Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_Equal:
      case Qt::Key_Plus:
        return LearnerAction::kLargerText;
      case Qt::Key_Minus:
        return LearnerAction::kSmallerText;
      case Qt::Key_0:
        return LearnerAction::kDefaultText;
      default:
        return std::nullopt;
    }
  }
  const bool arrowOrPage = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown;
  if (arrowOrPage && std::find(ownArrows_.begin(), ownArrows_.end(), focus) != ownArrows_.end()) {
    return std::nullopt;
  }
  switch (key) {
    case Qt::Key_Space:
      return LearnerAction::kPlayPause;
    case Qt::Key_Left:
      return LearnerAction::kPreviousLine;
    case Qt::Key_Right:
      return LearnerAction::kNextLine;
    case Qt::Key_R:
      return LearnerAction::kReplayLine;
    case Qt::Key_S:
      return LearnerAction::kSentenceMode;
    case Qt::Key_L:
      return LearnerAction::kRepeatLine;
    case Qt::Key_A:
      return LearnerAction::kMarkRange;
    case Qt::Key_BracketLeft:
      return LearnerAction::kSlower;
    case Qt::Key_BracketRight:
      return LearnerAction::kFaster;
    case Qt::Key_Backslash:
      return LearnerAction::kNormalSpeed;
    case Qt::Key_T:
      return LearnerAction::kLanguages;
    case Qt::Key_PageUp:
      return LearnerAction::kPreviousPage;
    case Qt::Key_PageDown:
      return LearnerAction::kNextPage;
    default:
      return std::nullopt;
  }
}

void LearnerKeys::ToggleFullScreen() {
  readingWindow_.setWindowState(readingWindow_.windowState() ^ Qt::WindowFullScreen);
}

void LearnerKeys::ShowHelp() {
  if (help_ == nullptr) {
    QString rows;
    for (const MenuEntry& entry : LearnerMenu()) {
      if (entry.text == nullptr) continue;
      rows += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                  .arg(QString::fromUtf8(entry.key).toHtmlEscaped(), QString::fromUtf8(entry.text));
    }
    help_ = new QLabel(&board_);
    help_->setText(QStringLiteral("<table>") + rows + QStringLiteral("</table>"));
    help_->setAlignment(Qt::AlignCenter);
    help_->setAutoFillBackground(true);
    SetWhiteBackground(*help_);
  }
  help_->setGeometry(board_.rect());
  help_->show();
  help_->raise();
}

QMenu* LearnerKeys::ShowMenu(const QPoint& globalPos) {
  auto* menu = new QMenu(&readingWindow_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const MenuEntry& entry : LearnerMenu()) {
    if (entry.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* item = menu->addAction(QString::fromStdString(MenuEntryText(entry, program_)) +
                                    QLatin1Char('\t') + QString::fromUtf8(entry.key));
    std::optional<bool> ticked = MenuEntryTicked(entry, program_);
    if (entry.action) {
      const LearnerAction action = *entry.action;
      connect(item, &QAction::triggered, this,
              [this, action] { program_.OnLearnerAction(action); });
    } else if (entry.own == MenuEntry::Own::kFullScreen) {
      ticked = readingWindow_.isFullScreen();
      connect(item, &QAction::triggered, this, [this] { ToggleFullScreen(); });
    } else {
      connect(item, &QAction::triggered, this, [this] { ShowHelp(); });
    }
    if (ticked) {
      item->setCheckable(true);
      item->setChecked(*ticked);
    }
  }
  menu->popup(globalPos);
  return menu;
}

bool LearnerKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr) return false;
  const QWidget* window = widget->window();
  if (window != &playWindow_ && window != &readingWindow_) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (HelpShown()) {  // any key closes the panel, and does nothing else
    help_->hide();
    return true;
  }
  if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key->key() == Qt::Key_F11) {
    ToggleFullScreen();
    return true;
  }
  if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Question) {
    ShowHelp();
    return true;
  }
  const std::optional<LearnerAction> action =
      ActionFor(key->key(), key->modifiers(), QApplication::focusWidget());
  if (!action) return false;
  program_.OnLearnerAction(*action);
  return true;
}

}  // namespace vellumo::qt
