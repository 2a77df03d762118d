/*
 * Saves through the file system first, and tells the page once that has succeeded.
 */
#include "web/page_saving.h"

#include "platform/host_file_system.h"
#include "web/practice_bridge.h"

namespace vellumo::web {

SaveOutcome PageSaving::SaveReplacing(std::string_view path, std::string_view bytes) {
  SaveOutcome outcome = files_.SaveReplacing(path, bytes);
  if (outcome.kind == SaveOutcome::Kind::kSaved) {
    // The page is given the resolved path, not the caller's.
    LessonTextSaved(ResolveHostPath(path).string(), bytes);
  }
  return outcome;
}

}  // namespace vellumo::web
