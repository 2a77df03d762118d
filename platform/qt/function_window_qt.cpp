/*
 * Builds the reading window's widgets, wraps them for the form and routes their events to the
 * program. The constructor creates and places the widgets as children of one window, then gathers
 * their wrappers, the board's model and the line timer into the form. Connect is a separate, later
 * step, because the program is not needed to build the window; until it runs, clicks and timer
 * ticks reach no program code.
 */
#include "platform/qt/function_window_qt.h"

#include <QFile>

#include "app/program.h"
#include "platform/qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// The window, as parent, deletes the button. It starts hidden, so it stays unseen until something
// shows it.
QPushButton* Button(QWidget& window, const Rect& rect, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), &window);
  button->setGeometry(ToQRect(rect));
  button->hide();
  return button;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// wrappers dereference the widget pointers and form_ takes the wrappers, so the declarations must
// keep widgets, wrappers, form_ in that order.
FunctionWindowQt::FunctionWindowQt()
    : window(function_window::kDesignRect, QString::fromUtf8(function_window::kDesignCaption),
             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      playPauseButton(Button(window, function_window::k按钮5, function_window::kPlayPauseCaption)),
      screenModeButton(Button(window, function_window::k按钮4, function_window::kHalfMode)),
      showPageButton(Button(window, function_window::k按钮3, "")),
      previousPageButton(
          Button(window, function_window::k按钮2, function_window::kPreviousPageCaption)),
      nextPageButton(Button(window, function_window::k按钮1, function_window::kNextPageCaption)),
      board(new BoardWidget(&window)),
      picture(new PictureWidget(&window)),
      pageCounter(new QLabel(QString::fromUtf8(function_window::kFirstPage), &window)),
      按钮5_(*playPauseButton),
      按钮4_(*screenModeButton),
      按钮3_(*showPageButton),
      按钮2_(*previousPageButton),
      按钮1_(*nextPageButton),
      图片框1_(*picture),
      透明标签3_(*pageCounter),
      form_{window_, 按钮5_,         按钮4_,   按钮3_,     按钮2_,
            按钮1_,  board->Model(), 图片框1_, 透明标签3_, lineTimer_} {
  board->Model().setRect(function_window::k动画框1);
  picture->setGeometry(ToQRect(function_window::k图片框1));
  pageCounter->setGeometry(ToQRect(function_window::k透明标签3));
  pageCounter->setAttribute(Qt::WA_TranslucentBackground);
  QFile defaultPage(QStringLiteral(":/vellumo/default_page.jpg"));
  // If the resource does not open, the constructor goes on and shows no default page.
  if (defaultPage.open(QIODevice::ReadOnly)) {
    图片框1_.showPicture(defaultPage.readAll().toStdString());
  }
  // Stacking order of the form, topmost first: raise from the bottom up.
  for (QWidget* unit :
       {static_cast<QWidget*>(pageCounter), static_cast<QWidget*>(picture),
        static_cast<QWidget*>(board), static_cast<QWidget*>(nextPageButton),
        static_cast<QWidget*>(previousPageButton), static_cast<QWidget*>(showPageButton),
        static_cast<QWidget*>(screenModeButton), static_cast<QWidget*>(playPauseButton)}) {
    // Each raise puts a widget above those before it, so pageCounter ends lowest and
    // playPauseButton on top.
    unit->raise();
  }
}

// The handlers keep a reference to the program, so it must outlive their last call. Call this
// once: a second call would add another connection to each button, and one click would then run
// its handler twice.
void FunctionWindowQt::Connect(Program& program) {
  window.SetHandlers({nullptr, [&program] { program.OnFunctionWindowResized(); },
                      [&program] { return program.OnFunctionWindowMayClose(); },
                      [&program] { program.OnFunctionWindowDestroyed(); }});
  board->SetEvents(&program);
  const auto onClick = [](QPushButton* button, auto handler) {
    QObject::connect(button, &QPushButton::clicked, handler);
  };
  onClick(playPauseButton, [&program] { program.OnPlayPauseClicked(); });
  onClick(screenModeButton, [&program] { program.OnScreenModeClicked(); });
  onClick(showPageButton, [&program] { program.OnShowPageClicked(); });
  onClick(previousPageButton, [&program] { program.OnPreviousPageClicked(); });
  onClick(nextPageButton, [&program] { program.OnNextPageClicked(); });
  lineTimer_.SetTick([&program] { program.OnLineTimer(); });
}

}  // namespace vellumo::qt
