// The few questions the program puts to the learner in a dialog: what to do with edits not yet
// saved, where to save when the lesson's folder cannot be written, a save that failed, and a
// sentence's words written again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

enum class UnsavedEditsAnswer { kSave, kDiscard, kStay };

class LearnerDialogs {
 public:
  virtual ~LearnerDialogs() = default;
  // The lesson `lesson` has edits not saved: save them, drop them, or stay where the learner is.
  virtual UnsavedEditsAnswer askAboutUnsavedEdits(std::string_view lesson) = 0;
  // A path to save the lesson text at, chosen by the learner starting from `suggestedPath`;
  // nullopt when they cancel.
  virtual std::optional<std::string> chooseWhereToSave(std::string_view suggestedPath) = 0;
  virtual void tellSaveFailed(std::string_view message) = 0;
  // The lines `lines` (UTF-8, one a row) as the learner writes them again; nullopt when they
  // cancel.
  virtual std::optional<std::string> rewriteLines(std::string_view lines) = 0;
};

}  // namespace vellumo
