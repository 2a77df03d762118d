/*
 * Lays out the dictation strip and passes text between it and the lesson through QtDictationView.
 * The writing box takes the top of the strip and the verdict the rest, while the report belongs to
 * the window and is placed apart from both.
 */
#include "qt/dictation_widget.h"

#include <QKeyEvent>

#include "qt/qt_convert.h"
#include "qt/white_background.h"

namespace vellumo::qt {

bool WritingBox::event(QEvent* event) {
  // Caught here because QWidget::event moves the focus on Tab before keyPressEvent would see it.
  // Shift+Tab arrives as Key_Backtab and still moves the focus.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
    if (onTab) onTab();
    return true;
  }
  return QLineEdit::event(event);
}

DictationWidget::DictationWidget(QWidget& window)
    : QWidget(&window),
      box_(new WritingBox(this)),
      verdict_(new QLabel(this)),
      report_(new QLabel(&window)) {
  box_->setPlaceholderText(QStringLiteral("在这里写下听到的句子"));
  verdict_->setTextFormat(Qt::PlainText);
  report_->setTextFormat(Qt::PlainText);
  report_->setAlignment(Qt::AlignCenter);
  report_->setWordWrap(true);
  report_->setAutoFillBackground(true);
  SetWhiteBackground(*report_);
  report_->hide();
  hide();
}

void DictationWidget::resizeEvent(QResizeEvent* /*event*/) {
  // In a strip 60 high with a hint of 24, the verdict gets 36; a strip lower than the hint leaves
  // it none.
  const int boxHeight = std::min(height(), box_->sizeHint().height());
  box_->setGeometry(0, 0, width(), boxHeight);
  verdict_->setGeometry(4, boxHeight, width() - 8, height() - boxHeight);
}

void DictationWidget::ShowReport(const QString& text, const QRect& over) {
  report_->setText(text);
  report_->setGeometry(over);
  // An empty report hides the panel.
  report_->setVisible(!text.isEmpty());
  report_->raise();
}

std::string QtDictationView::writtenText() const {
  return widget_.Box().text().toStdString();
}

void QtDictationView::setWrittenText(std::string_view text) {
  widget_.Box().setText(ToQString(text));
}

void QtDictationView::setVerdict(std::string_view text) {
  widget_.Verdict().setText(ToQString(text));
}

void QtDictationView::focusWriting() {
  widget_.Box().setFocus(Qt::OtherFocusReason);
}

void QtDictationView::showReport(std::string_view report, const Rect& over) {
  widget_.ShowReport(ToQString(report), ToQRect(over));
}

}  // namespace vellumo::qt
