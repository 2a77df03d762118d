/*
 * Builds the reading window's widgets, wraps them in adapters the core drives, and gathers those
 * into one form. The core then works the widgets through the form, while presses, strip events and
 * timer ticks come back as Program calls. Connect is a separate step because the Program is itself
 * built from the form; until it runs, those events reach no one.
 */
#include "qt/reading_window_qt.h"

#include "app/program.h"
#include "qt/qt_convert.h"
#include "qt/resource_bytes.h"

namespace vellumo::qt {

// Widget pointers must be set before the adapters that dereference them and before form_ asks the
// board for its model. Members are initialised in the order the class declares them, not the order
// here.
ReadingWindowQt::ReadingWindowQt()
    : window(reading_window::kDesignRect, QString::fromUtf8(reading_window::kDesignCaption),
             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      playPauseButton(units.Get<QPushButton>("readingPlayPause")),
      screenModeButton(units.Get<QPushButton>("screenMode")),
      showPageButton(units.Get<QPushButton>("showPage")),
      previousPageButton(units.Get<QPushButton>("previousPage")),
      nextPageButton(units.Get<QPushButton>("nextPage")),
      board(units.Get<BoardWidget>("board")),
      pagePicture(units.Get<PictureWidget>("pagePicture")),
      pageCounter(units.Get<QLabel>("pageCounter")),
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
  pageCounter->setAttribute(Qt::WA_TranslucentBackground);
  // The learners' strips lie under the form's units, the first mode's lowest.
  for (QWidget* strip : {static_cast<QWidget*>(shadowing), static_cast<QWidget*>(dictation),
                         static_cast<QWidget*>(waveform)}) {
    // Each call puts its strip beneath all its siblings, so the last one lowered, the waveform,
    // ends at the bottom.
    strip->lower();
  }
  pagePicture_.showPicture(
      std::string(ResourceBytes(QStringLiteral(":/vellumo/default_page.jpg"))));
}

// The handlers keep a reference to `program`, so it must outlive the events of this window.
void ReadingWindowQt::Connect(Program& program) {
  window.SetHandlers({nullptr, [&program] { program.OnReadingWindowResized(); },
                      [&program] { return program.OnReadingWindowMayClose(); },
                      [&program] { program.OnReadingWindowDestroyed(); }});
  board->SetEvents(&program);
  units.ConnectPresses([&program](UnitPress press) { program.OnUnitPressed(press); });
  lineTimer_.SetTick([&program] { program.OnLineTimer(); });
  waveform->onPressed = [&program](int x) { program.OnWaveformPressed(x); };
  waveform->onDragged = [&program](int x) { program.OnWaveformDragged(x); };
  waveform->onReleased = [&program](int x) { program.OnWaveformReleased(x); };
  // Unlike the assigned callbacks above, a connection adds up: a second Connect would report each
  // Return twice.
  QObject::connect(&dictation->Box(), &QLineEdit::returnPressed,
                   [&program] { program.OnDictationEntered(); });
  dictation->Box().onTab = [&program] { program.OnDictationHint(); };
}

}  // namespace vellumo::qt
