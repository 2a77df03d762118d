#include "qt/learner_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include "app/program.h"

namespace vellumo::qt {

LearnerKeys::LearnerKeys(Program& program, QWidget& playWindow, QWidget& readingWindow,
                         std::initializer_list<const QWidget*> ownArrows)
    : program_(program),
      playWindow_(playWindow),
      readingWindow_(readingWindow),
      ownArrows_(ownArrows) {
  QApplication::instance()->installEventFilter(this);
}

std::optional<LearnerAction> LearnerKeys::ActionFor(int key, const QWidget* focus) const {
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

QMenu* LearnerKeys::ShowMenu(const QPoint& globalPos) {
  auto* menu = new QMenu(&readingWindow_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [this, menu](const char* text, const char* key, LearnerAction action) {
    menu->addAction(QString::fromUtf8(text) + QLatin1Char('\t') + QLatin1String(key), this,
                    [this, action] { program_.OnLearnerAction(action); });
  };
  add("播放/暂停", "Space", LearnerAction::kPlayPause);
  menu->addSeparator();
  add("上一句", "Left", LearnerAction::kPreviousLine);
  add("下一句", "Right", LearnerAction::kNextLine);
  add("重听本句", "R", LearnerAction::kReplayLine);
  add("点读模式", "S", LearnerAction::kSentenceMode);
  menu->actions().back()->setCheckable(true);
  menu->actions().back()->setChecked(program_.Practice().SentenceOn());
  menu->addSeparator();
  add("上一页", "PgUp", LearnerAction::kPreviousPage);
  add("下一页", "PgDown", LearnerAction::kNextPage);
  menu->addSeparator();
  QAction* fullScreen =
      menu->addAction(QStringLiteral("全屏\tF11"), this, [this] { ToggleFullScreen(); });
  fullScreen->setCheckable(true);
  fullScreen->setChecked(readingWindow_.isFullScreen());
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
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key->key() == Qt::Key_F11) {
    ToggleFullScreen();
    return true;
  }
  const std::optional<LearnerAction> action = ActionFor(key->key(), QApplication::focusWidget());
  if (!action) return false;
  program_.OnLearnerAction(*action);
  return true;
}

}  // namespace vellumo::qt
