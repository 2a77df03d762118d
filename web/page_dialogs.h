// The program's questions to the learner as the browser's own dialogs, which wait for the answer
// as the desktop's do; and the clipboard as the page last saw it pasted (a page reads the
// clipboard only in a paste).
#pragma once

#include "lesson/learner_dialogs.h"
#include "platform/clipboard.h"

namespace vellumo::web {

class PageDialogs : public LearnerDialogs {
 public:
  UnsavedEditsAnswer askAboutUnsavedEdits(std::string_view lesson) override;
  // Nothing a page writes is refused for its folder: there is never another place to choose.
  std::optional<std::string> chooseWhereToSave(std::string_view /*suggestedPath*/) override {
    return std::nullopt;
  }
  void tellSaveFailed(std::string_view message) override;
  std::optional<std::string> rewriteLines(std::string_view lines) override;
};

class PastedClipboard : public Clipboard {
 public:
  std::string text() override;
};

}  // namespace vellumo::web
