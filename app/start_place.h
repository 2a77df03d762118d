// Where the program starts: `vellumo [FOLDER | RECORDING]` starts in that folder, or in the
// recording's folder with that lesson opened. Paths are the host's bytes, as the shell gave them.
#pragma once

#include <string>
#include <vector>

namespace vellumo {

struct StartPlace {
  std::string folder;
  std::string recording;  // a file name in `folder` to open at start, or empty
  bool pointed = false;   // the user named the place: its lessons are listed at start
  std::string problem;    // one line for stderr when the arguments could not be used
};

// From the program's arguments (without the program's name); with none, or with ones that name
// nothing, the start is in `defaultFolder`.
StartPlace StartPlaceFromArguments(const std::vector<std::string>& arguments,
                                   const std::string& defaultFolder);

}  // namespace vellumo
