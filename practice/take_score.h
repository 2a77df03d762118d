// How close a learner's take comes to the speaker's line, 0 to 100, offline: the two stretches of
// speech are aligned in time by dynamic time warping over the shape of their sounds (mel
// cepstra, each take's mean taken away so that the voice and the microphone count less than what
// is said), and the score grows as the aligned sounds come closer, their pitch moves alike and
// their lengths agree. Where the alignment shows why a take fell short, a short word says so.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "practice/speech_features.h"

namespace vellumo {

struct TakeScore {
  enum class Remark { kNone, kNothingHeard, kTooFast, kTooSlow, kMissedTheStart, kMissedTheEnd };
  int score = 0;
  Remark remark = Remark::kNone;
  // How far apart the aligned sounds are, on average (0 for the same sound); for measuring.
  double distance = 0;
  // For each of the speaker's frames, the take's frame it met (-1 outside the speech): for drawing
  // the two one under the other, aligned.
  std::vector<int> takeFrameOf;
};

// The word for a remark, as the learner reads it beside the score; "" for none.
const char* RemarkText(TakeScore::Remark remark);

// `speaker` and `take`: the frames of the speaker's line and of the learner's take (SpeechFrames).
TakeScore ScoreTake(std::span<const SpeechFrame> speaker, std::span<const SpeechFrame> take);

}  // namespace vellumo
