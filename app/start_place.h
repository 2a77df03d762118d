// Where the program starts: `vellumo [FOLDER | RECORDING]` starts in that folder, or in the
// recording's folder with that lesson opened. Paths are the host's bytes, as the shell gave them.
#pragma once

#include <string>
#include <vector>

#include "practice/remembered.h"

namespace vellumo {

struct StartPlace {
  std::string folder;
  std::string recording;         // a file name in `folder` to open at start, or empty
  bool pointed = false;          // the user named the place: its lessons are listed at start
  std::string problem;           // one line for stderr when the arguments could not be used
  bool fresh = false;            // --fresh: without what was remembered
  double positionSeconds = 0.0;  // where in `recording` to start
  bool leftOff = false;          // where the learner left off: the lesson waits there, paused
  // --microphone FILE: a sound file that stands in for the microphone in shadowing.
  std::string microphoneFile{};
};

// From the program's arguments (without the program's name); with none, or with ones that name
// nothing, the start is in `defaultFolder`. "--fresh" and "--microphone FILE" may come before the
// place.
StartPlace StartPlaceFromArguments(const std::vector<std::string>& arguments,
                                   const std::string& defaultFolder);

// Where the learner left off, unless the arguments named a place or that folder is gone.
void StartWhereLeftOff(StartPlace& place, const Remembered& remembered);

}  // namespace vellumo
