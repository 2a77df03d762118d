/*
 * Builds a window whose units stand at fixed design rectangles and links them to the program. The
 * constructor makes the widgets as children of the window, so Qt deletes them with it, then
 * gathers references to them in one form through which other code can work them without knowing
 * Qt's types. Connect is a separate, later step: until it runs, presses, resizes, closing and the
 * line timer reach no program.
 */
#include "qt/function_window_qt.h"

#include <QFile>

#include "app/program.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// The button starts hidden, so whoever wants it seen must show it. A child made before its window
// is shown would otherwise appear together with it.
QPushButton* Button(QWidget& window, const Rect& rect, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), &window);
  button->setGeometry(ToQRect(rect));
  button->hide();
  return button;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// window must therefore be declared before the widgets that take it as parent, and the widget
// pointers before the adapters that dereference them; form_ comes after those.
FunctionWindowQt::FunctionWindowQt()
    : window(function_window::kDesignRect, QString::fromUtf8(function_window::kDesignCaption),
             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      playPauseButton(Button(window, function_window::kPlayPauseButtonRect,
                             function_window::kPlayPauseCaption)),
      screenModeButton(
          Button(window, function_window::kScreenModeButtonRect, function_window::kHalfMode)),
      showPageButton(Button(window, function_window::kShowPageButtonRect, "")),
      previousPageButton(Button(window, function_window::kPreviousPageButtonRect,
                                function_window::kPreviousPageCaption)),
      nextPageButton(
          Button(window, function_window::kNextPageButtonRect, function_window::kNextPageCaption)),
      board(new BoardWidget(&window)),
      pagePicture(new PictureWidget(&window)),
      pageCounter(new QLabel(QString::fromUtf8(function_window::kFirstPage), &window)),
      playPauseButton_(*playPauseButton),
      screenModeButton_(*screenModeButton),
      showPageButton_(*showPageButton),
      previousPageButton_(*previousPageButton),
      nextPageButton_(*nextPageButton),
      pagePicture_(*pagePicture),
      pageCounter_(*pageCounter),
      form_{window_,         playPauseButton_,    screenModeButton_,
            showPageButton_, previousPageButton_, nextPageButton_,
            board->Model(),  pagePicture_,        pageCounter_,
            lineTimer_} {
  board->Model().setRect(function_window::kBoardRect);
  pagePicture->setGeometry(ToQRect(function_window::kPagePictureRect));
  pageCounter->setGeometry(ToQRect(function_window::kPageCounterRect));
  pageCounter->setAttribute(Qt::WA_TranslucentBackground);
  QFile defaultPage(QStringLiteral(":/vellumo/default_page.jpg"));
  // The picture is compiled into the program as a resource. Its bytes are handed on still encoded
  // as JPEG; if it can't be opened, the page picture is left as it was constructed.
  if (defaultPage.open(QIODevice::ReadOnly)) {
    pagePicture_.showPicture(defaultPage.readAll().toStdString());
  }
  // Stacking order of the form, topmost first: raise from the bottom up.
  for (QWidget* unit :
       {static_cast<QWidget*>(pageCounter), static_cast<QWidget*>(pagePicture),
        static_cast<QWidget*>(board), static_cast<QWidget*>(nextPageButton),
        static_cast<QWidget*>(previousPageButton), static_cast<QWidget*>(showPageButton),
        static_cast<QWidget*>(screenModeButton), static_cast<QWidget*>(playPauseButton)}) {
    // raise() puts a widget above its siblings, so the last one raised, the play button, ends on
    // top and the page counter lowest.
    unit->raise();
  }
}

void FunctionWindowQt::Connect(Program& program) {
  // The order is that of Handlers: moved, resized, mayClose, destroyed. The window tests a handler
  // before calling it, so the null one means moves go unreported. When mayClose answers false, the
  // close is ignored and destroyed is not called.
  window.SetHandlers({nullptr, [&program] { program.OnFunctionWindowResized(); },
                      [&program] { return program.OnFunctionWindowMayClose(); },
                      [&program] { program.OnFunctionWindowDestroyed(); }});
  board->SetEvents(&program);
  // The connection has no context object, so it lasts as long as the button. The handlers hold
  // `program` by reference: it must outlive this window's events.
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
