// What of the open recording the learner has heard: the time spent listening, and which stretches
// of the recording played, so that a line counts as heard however it was paused, replayed or
// heard in pieces. Read from the play clock, which is all a front end's player tells.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

class ListeningLog {
 public:
  // Another recording: nothing of it heard yet.
  void Clear();
  // The play clock read `positionMs` while playing at `rate`. A small step forward since the last
  // reading is a stretch heard; a pause, a step back or a jump is not (a jump
  // the program makes is told by MovedTo; the player's own seek bar is found by its size).
  void Read(double positionMs, double rate);
  // Playback was moved to `positionMs` (a line started, a repeat): what lies between is not heard.
  void MovedTo(double positionMs) { lastMs_ = positionMs; }
  // The recording played to its end, at `positionMs`.
  void ReachedEnd(double positionMs);
  // Where the recording ends, once it has played to its end; -1 until then.
  double EndMs() const { return endMs_; }
  // Time spent listening, at the speed the learner chose.
  std::int64_t SpentMs() const { return std::llround(spentMs_); }
  // How much of [fromMs, toMs) has played, 0 to 1.
  double HeardShare(std::int32_t fromMs, std::int32_t toMs) const;

  // What is heard, as text to keep ("heard 1", the time spent, the end, the stretches heard), and
  // read back: a text that cannot be read is nothing heard.
  std::string KeptBytes() const;
  static ListeningLog FromKept(std::string_view kept);

  // The longest step between two readings that is still playback (a clock ticking late on a busy
  // machine, at twice the speed); a longer one is a jump.
  static constexpr double kLongestStepMs = 1500.0;

 private:
  static constexpr double kPieceMs = 100.0;
  static std::size_t PieceFrom(double ms);
  void MarkHeard(double fromMs, double toMs);

  std::vector<bool> heard_;  // one per piece of the recording
  double lastMs_ = -1.0;
  double spentMs_ = 0.0;
  double endMs_ = -1.0;
};

}  // namespace vellumo
