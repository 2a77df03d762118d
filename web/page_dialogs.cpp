/*
 * Passes the program's questions on to the page's script and turns what comes back into the
 * program's own types.
 */
#include "web/page_dialogs.h"

#include "web/practice_bridge.h"

namespace vellumo::web {

UnsavedEditsAnswer PageDialogs::askAboutUnsavedEdits(std::string_view lesson) {
  switch (AskAboutUnsavedEdits(lesson)) {
    case 0:
      return UnsavedEditsAnswer::kSave;
    case 1:
      return UnsavedEditsAnswer::kDiscard;
    // Takes 2 and whatever else comes back, so that an unknown code neither saves nor discards.
    default:
      return UnsavedEditsAnswer::kStay;
  }
}

void PageDialogs::tellSaveFailed(std::string_view message) {
  TellLearner(message);
}

std::optional<std::string> PageDialogs::rewriteLines(std::string_view lines) {
  return AskToRewrite(lines);
}

std::string PastedClipboard::text() {
  return PastedText();
}

}  // namespace vellumo::web
