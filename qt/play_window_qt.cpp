#include "qt/play_window_qt.h"

#include "app/program.h"
#include "qt/qt_convert.h"
#include "qt/white_background.h"

namespace vellumo::qt {
namespace {

template <class W, class... Args>
W* Placed(QWidget& window, const Rect& rect, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)..., &window);
  widget->setGeometry(ToQRect(rect));
  return widget;
}

QFont FolderBoxFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(12);
  return font;
}

}  // namespace

PlayWindowQt::PlayWindowQt()
    : window(play_window::kDesignRect, QString::fromUtf8(play_window::kDesignCaption),
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      folderView(Placed<FolderView>(window, play_window::kFolderBoxRect)),
      driveBox(Placed<QComboBox>(window, play_window::kDriveBoxRect)),
      lessonList(Placed<LessonList>(window, play_window::kLessonListRect)),
      clockLabel(Placed<QLabel>(window, play_window::kClockLabelRect,
                                QString::fromUtf8(play_window::kClockLabelCaption))),
      player(Placed<MediaPlayerWidget>(window, play_window::kPlayerRect)),
      playStateLabel(Placed<QLabel>(window, play_window::kPlayStateLabelRect,
                                    QString::fromUtf8(play_window::kPlaying))),
      playPauseButton(Placed<QPushButton>(window, play_window::kPlayPauseButtonRect)),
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
  clockLabel->hide();
  // The button lies under the list: Tab passes it by.
  playPauseButton->setFocusPolicy(Qt::NoFocus);
  // Stacking order of the form, topmost first: raise from the bottom up.
  for (QWidget* unit : {static_cast<QWidget*>(playPauseButton),
                        static_cast<QWidget*>(playStateLabel), static_cast<QWidget*>(player),
                        static_cast<QWidget*>(clockLabel), static_cast<QWidget*>(lessonList),
                        static_cast<QWidget*>(driveBox), static_cast<QWidget*>(folderView)}) {
    unit->raise();
  }
}

void PlayWindowQt::Connect(Program& program) {
  window.SetHandlers({[&program] { program.OnPlayWindowMoved(); }, nullptr,
                      [&program] { return program.OnPlayWindowMayClose(); },
                      [&program] { program.OnPlayWindowDestroyed(); }});
  player->SetEvents(&program);
  playClock_.SetTick([&program] { program.OnPlayClockTick(); });
  QObject::connect(playPauseButton, &QPushButton::clicked,
                   [&program] { program.OnPlayPauseClicked(); });
  folderView->SetLeftButtonReleased([&program] { program.OnFolderBoxLeftButtonReleased(); });
  QObject::connect(driveBox, &QComboBox::currentIndexChanged,
                   [&program] { program.OnDriveChanged(); });
  lessonList->SetChosen([&program] { program.OnLessonSelected(); });
}

}  // namespace vellumo::qt
