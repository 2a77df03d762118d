// The learner's dialogs as Windows message boxes and the save dialog, over the reading window.
#pragma once

#include <windows.h>

#include "lesson/learner_dialogs.h"
#include "win32/form_window.h"

namespace vellumo::win32 {

class Win32LearnerDialogs : public LearnerDialogs {
 public:
  explicit Win32LearnerDialogs(FormWindow& owner) : owner_(owner) {}
  UnsavedEditsAnswer askAboutUnsavedEdits(std::string_view lesson) override;
  std::optional<std::string> chooseWhereToSave(std::string_view suggestedPath) override;
  void tellSaveFailed(std::string_view message) override;
  std::optional<std::string> rewriteLines(std::string_view lines) override;

 private:
  FormWindow& owner_;
};

}  // namespace vellumo::win32
