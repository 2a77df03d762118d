// Where playback stands as the learner's line keys and the next start see it: the sentence the
// keys count from, and whether the recording has played to its end.
// Keys count in sentences (the lines that start at one time), from the sentence being spoken at
// the play position, whichever line the board shows. A key pressed faster than the play clock
// counts from the sentence the key before started, until the clock has caught up: at the next
// clock tick, unless the line the key started begins late in its second; then the board steps to
// it when the line timer fires, and a key pressed before then still counts from that sentence.
#pragma once

#include <cstdint>

#include "lesson/lesson_timeline.h"
#include "platform/controls.h"
#include "practice/learner_action.h"

namespace vellumo {

class PlaySpot {
 public:
  // How far before a sentence's start a position still counts as in it.
  static constexpr double kStartSlackMs = 50.0;

  // `lineTimer` is the board's: armed while the board has yet to step to the line of the moment.
  explicit PlaySpot(const Timer& lineTimer) : lineTimer_(lineTimer) {}

  // The first line of the sentence `action` (a line key) starts, with playback at `positionMs`; 0
  // for none.
  std::int32_t LineToStart(LearnerAction action, const LessonTimeline& timeline, double positionMs);
  // The sentence being spoken at `positionMs`, as the keys count; 0 before the first.
  std::int32_t SentenceNow(const LessonTimeline& timeline, double positionMs) const;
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
  std::int32_t keyLine_ = 0;  // the line the last line key started, until the clock catches up
  bool recordingEnded_ = false;
};

}  // namespace vellumo
