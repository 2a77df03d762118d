/*
 * Builds the play window's widgets and ties them to the program in two steps. The constructor
 * looks up the widgets by name among the form's units, wraps them in adapters and hands these to
 * the form, which is how the core reaches them. Connect then routes presses, list choices, player
 * events and clock ticks to the program. Its lambdas hold the program by reference, so the program
 * must outlive the events this window can still deliver.
 */
#include "qt/play_window_qt.h"

#include "app/program.h"
#include "qt/qt_convert.h"
#include "qt/white_background.h"

namespace vellumo::qt {
namespace {

QFont FolderBoxFont() {
  QFont font;
  // Qt takes the first family that is installed; the first two are the Chinese and English names
  // of one font.
  font.setFamilies(
      {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(12);
  return font;
}

}  // namespace

// Members are initialised in the order the header declares them: units before the lookups, and the
// adapters before form_, which is built from them.
PlayWindowQt::PlayWindowQt()
    : window(play_window::kDesignRect, QString::fromUtf8(play_window::kDesignCaption),
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      folderView(units.Get<FolderView>("folderBox")),
      driveBox(units.Get<QComboBox>("driveBox")),
      lessonList(units.Get<LessonList>("lessonList")),
      clockLabel(units.Get<QLabel>("clockLabel")),
      player(units.Get<MediaPlayerWidget>("player")),
      playStateLabel(units.Get<QLabel>("playStateLabel")),
      playPauseButton(units.Get<QPushButton>("playPauseButton")),
      folderBox_(*folderView),
      driveBox_(*driveBox),
      lessonList_(*lessonList),
      clockLabel_(*clockLabel),
      playStateLabel_(*playStateLabel),
      playPauseButton_(*playPauseButton),
      form_{window_, folderBox_,      driveBox_,        lessonList_, clockLabel_,
            *player, playStateLabel_, playPauseButton_, playClock_} {
  window.setFixedSize(window.size());
  folderView->setFont(FolderBoxFont());
  for (QWidget* list : {static_cast<QWidget*>(folderView), static_cast<QWidget*>(lessonList)}) {
    SetWhiteBackground(*list);
  }
  // The button lies under the list: Tab passes it by.
  playPauseButton->setFocusPolicy(Qt::NoFocus);
}

void PlayWindowQt::Connect(Program& program) {
  // The second place, where the reading window puts its resize handler, stays null: this window's
  // size is fixed.
  window.SetHandlers({[&program] { program.OnPlayWindowMoved(); }, nullptr,
                      [&program] { return program.OnPlayWindowMayClose(); },
                      [&program] { program.OnPlayWindowDestroyed(); }});
  player->SetEvents(&program);
  playClock_.SetTick([&program] { program.OnPlayClockTick(); });
  units.ConnectPresses([&program](UnitPress press) { program.OnUnitPressed(press); });
  folderView->SetLeftButtonReleased([&program] { program.OnFolderBoxLeftButtonReleased(); });
  // The signal also comes when code changes the index, not only when the user picks a drive.
  QObject::connect(driveBox, &QComboBox::currentIndexChanged,
                   [&program] { program.OnDriveChanged(); });
  lessonList->SetChosen([&program] { program.OnLessonSelected(); });
}

}  // namespace vellumo::qt
