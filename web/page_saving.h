// Saving a lesson text on the page: written in the page's file system as on a desktop (the
// original kept beside it), then given to the learner as a download, since a page cannot write
// the folder the lesson came from, and written over the lesson's copy kept on the device.
#pragma once

#include "platform/host_file_saving.h"

namespace vellumo::web {

class PageSaving : public FileSaving {
 public:
  SaveOutcome SaveReplacing(std::string_view path, std::string_view bytes) override;

 private:
  HostFileSaving files_;
};

}  // namespace vellumo::web
