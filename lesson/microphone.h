// What shadowing needs of a microphone: the learner's voice as it is heard, a piece at a time.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace vellumo {

class Microphone {
 public:
  virtual ~Microphone() = default;
  // Starts listening, giving up a listening under way. `heard` gets the samples (mono,
  // kDecodedSoundRate, -1 to 1) piece by piece on the GUI thread; `failed` runs once, on the GUI
  // thread, when there is no microphone or it refused or stopped, with what went wrong. Neither
  // runs after stopListening.
  virtual void startListening(std::function<void(std::span<const float>)> heard,
                              std::function<void(const std::string&)> failed) = 0;
  virtual void stopListening() = 0;
};

}  // namespace vellumo
