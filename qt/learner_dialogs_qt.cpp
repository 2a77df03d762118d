/*
 * Puts questions and messages to the learner in modal boxes over the parent window, so a call
 * returns only once the box is closed. Text crosses between the core's UTF-8 and Qt's strings,
 * while paths cross in the file system's own encoding. Backing out comes back as kStay or an empty
 * optional.
 */
#include "qt/learner_dialogs_qt.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/host_file_system.h"
#include "platform/text_codec.h"

namespace vellumo::qt {

UnsavedEditsAnswer QtLearnerDialogs::askAboutUnsavedEdits(std::string_view lesson) {
  const QString text = QString::fromUtf8("“%1”的课文时间已修改，要保存吗？")
                           .arg(QString::fromStdString(NameForDisplay(lesson)));
  switch (QMessageBox::question(&parent_, QStringLiteral("Vellumo"), text,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save)) {
    case QMessageBox::Save:
      return UnsavedEditsAnswer::kSave;
    case QMessageBox::Discard:
      return UnsavedEditsAnswer::kDiscard;
    // Cancel lands here, and so does Escape or closing the box, which Qt reports as Cancel.
    default:
      return UnsavedEditsAnswer::kStay;
  }
}

std::optional<std::string> QtLearnerDialogs::chooseWhereToSave(std::string_view suggestedPath) {
  // decodeName turns the path's bytes into a string for the dialog; encodeName below is its
  // inverse, so the result is again a path in bytes.
  const QString suggested = QFile::decodeName(ResolveHostPath(suggestedPath).c_str());
  QMessageBox::information(&parent_, QStringLiteral("Vellumo"),
                           QString::fromUtf8("课文所在的文件夹不能写入，请选择保存的位置。"));
  const QString chosen = QFileDialog::getSaveFileName(&parent_, QString::fromUtf8("保存课文"),
                                                      suggested, QString::fromUtf8("课文 (*.lrc)"));
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

void QtLearnerDialogs::tellSaveFailed(std::string_view message) {
  QMessageBox::warning(&parent_, QStringLiteral("Vellumo"),
                       QString::fromUtf8(message.data(), static_cast<int>(message.size())));
}

std::optional<std::string> QtLearnerDialogs::rewriteLines(std::string_view lines) {
  bool accepted = false;
  const QString text = QInputDialog::getMultiLineText(
      &parent_, QString::fromUtf8("改写本句"), QString::fromUtf8("本句的文字（译文另起一行）："),
      QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size())), &accepted);
  // The flag, not the text, tells a cancel: accepting an emptied box returns an empty string, not
  // nullopt.
  if (!accepted) return std::nullopt;
  return text.toStdString();
}

}  // namespace vellumo::qt
