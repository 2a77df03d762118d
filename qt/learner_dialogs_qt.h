// The learner's dialogs as Qt's message boxes and file dialog, over the reading window.
#pragma once

#include <QWidget>

#include "lesson/learner_dialogs.h"

namespace vellumo::qt {

class QtLearnerDialogs : public LearnerDialogs {
 public:
  explicit QtLearnerDialogs(QWidget& parent) : parent_(parent) {}
  UnsavedEditsAnswer askAboutUnsavedEdits(std::string_view lesson) override;
  std::optional<std::string> chooseWhereToSave(std::string_view suggestedPath) override;
  void tellSaveFailed(std::string_view message) override;
  std::optional<std::string> rewriteLines(std::string_view lines) override;

 private:
  QWidget& parent_;
};

}  // namespace vellumo::qt
