// Playing a learner's take back, beside the lesson's own player.
#pragma once

#include <functional>
#include <vector>

namespace vellumo {

class TakePlayer {
 public:
  virtual ~TakePlayer() = default;
  // Plays `samples` (mono, kDecodedSoundRate, -1 to 1) from the start, stopping a take that
  // plays; `finished` runs on the GUI thread when it has been played, or could not be.
  virtual void playTake(std::vector<float> samples, std::function<void()> finished) = 0;
  virtual void stopTake() = 0;
};

}  // namespace vellumo
