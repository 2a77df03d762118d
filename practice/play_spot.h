// Where playback stands as the learner's line keys and the next start see it: the line the keys
// count from, and whether the recording has played to its end.
// A key pressed faster than the play clock moves the board counts from the line the key before
// started, until the board has caught up: at the next clock tick, unless the line the key
// started begins late in its second; then the board steps to it when the line timer fires, and
// a key pressed before then still counts from the line the key started.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "practice/learner_action.h"

namespace vellumo {

class PlaySpot {
 public:
  // `lineTimer` is the board's: armed while the board has yet to step to the line of the moment.
  explicit PlaySpot(const Timer& lineTimer) : lineTimer_(lineTimer) {}

  // The line `action` (a line key) starts in a lesson of `lineCount` lines, with `boardLine` the
  // board's current line; 0 for none.
  std::int32_t LineToStart(LearnerAction action, std::int32_t lineCount, std::int32_t boardLine);
  // The play clock ticked.
  void OnClockTick() {
    if (lineTimer_.interval() == 0) keyLine_ = 0;
  }
  // The line timer fired: the board is at the line now.
  void OnLineTimer() { keyLine_ = 0; }
  // The board took other lines: a line of the old ones means nothing.
  void ForgetLines() { keyLine_ = 0; }

  // Playback stopped at the end of the recording, or was played or moved since.
  void SetRecordingEnded(bool ended) { recordingEnded_ = ended; }
  // Stopped at its end and not played or moved since: a lesson left so comes back at its start.
  bool RecordingEnded() const { return recordingEnded_; }

 private:
  const Timer& lineTimer_;
  std::int32_t keyLine_ = 0;  // the line the last line key started, until the board catches up
  bool recordingEnded_ = false;
};

}  // namespace vellumo
