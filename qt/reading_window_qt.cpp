#include "qt/reading_window_qt.h"

#include <QFile>

#include "app/program.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

QPushButton* Button(QWidget& window, const Rect& rect, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), &window);
  button->setGeometry(ToQRect(rect));
  button->hide();
  return button;
}

}  // namespace

ReadingWindowQt::ReadingWindowQt()
    : window(reading_window::kDesignRect, QString::fromUtf8(reading_window::kDesignCaption),
             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      playPauseButton(
          Button(window, reading_window::kPlayPauseButtonRect, reading_window::kPlayPauseCaption)),
      screenModeButton(
          Button(window, reading_window::kScreenModeButtonRect, reading_window::kHalfMode)),
      showPageButton(Button(window, reading_window::kShowPageButtonRect, "")),
      previousPageButton(Button(window, reading_window::kPreviousPageButtonRect,
                                reading_window::kPreviousPageCaption)),
      nextPageButton(
          Button(window, reading_window::kNextPageButtonRect, reading_window::kNextPageCaption)),
      board(new BoardWidget(&window)),
      pagePicture(new PictureWidget(&window)),
      pageCounter(new QLabel(QString::fromUtf8(reading_window::kPageCounterCaption), &window)),
      waveform(new WaveformWidget(&window)),
      dictation(new DictationWidget(window)),
      shadowing(new ShadowingWidget(&window)),
      playPauseButton_(*playPauseButton),
      screenModeButton_(*screenModeButton),
      showPageButton_(*showPageButton),
      previousPageButton_(*previousPageButton),
      nextPageButton_(*nextPageButton),
      pagePicture_(*pagePicture),
      pageCounter_(*pageCounter),
      waveform_(*waveform),
      dictation_(*dictation),
      shadowing_(*shadowing),
      form_{window_,         playPauseButton_,    screenModeButton_,
            showPageButton_, previousPageButton_, nextPageButton_,
            board->Model(),  pagePicture_,        pageCounter_,
            lineTimer_,      &waveform_,          &dictation_,
            &shadowing_} {
  board->Model().setRect(reading_window::kBoardRect);
  pagePicture->setGeometry(ToQRect(reading_window::kPagePictureRect));
  pageCounter->setGeometry(ToQRect(reading_window::kPageCounterRect));
  pageCounter->setAttribute(Qt::WA_TranslucentBackground);
  QFile defaultPage(QStringLiteral(":/vellumo/default_page.jpg"));
  if (defaultPage.open(QIODevice::ReadOnly)) {
    pagePicture_.showPicture(defaultPage.readAll().toStdString());
  }
  // Stacking order of the form, topmost first: raise from the bottom up.
  for (QWidget* unit :
       {static_cast<QWidget*>(pageCounter), static_cast<QWidget*>(pagePicture),
        static_cast<QWidget*>(board), static_cast<QWidget*>(nextPageButton),
        static_cast<QWidget*>(previousPageButton), static_cast<QWidget*>(showPageButton),
        static_cast<QWidget*>(screenModeButton), static_cast<QWidget*>(playPauseButton)}) {
    unit->raise();
  }
}

void ReadingWindowQt::Connect(Program& program) {
  window.SetHandlers({nullptr, [&program] { program.OnReadingWindowResized(); },
                      [&program] { return program.OnReadingWindowMayClose(); },
                      [&program] { program.OnReadingWindowDestroyed(); }});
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
  waveform->onPressed = [&program](int x) { program.OnWaveformPressed(x); };
  waveform->onDragged = [&program](int x) { program.OnWaveformDragged(x); };
  waveform->onReleased = [&program](int x) { program.OnWaveformReleased(x); };
  QObject::connect(&dictation->Box(), &QLineEdit::returnPressed,
                   [&program] { program.OnDictationEntered(); });
  dictation->Box().onTab = [&program] { program.OnDictationHint(); };
}

}  // namespace vellumo::qt
