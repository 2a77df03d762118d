// A sound file standing in for the microphone: decoded, then given out as a microphone gives what
// it hears, a piece each tick of a timer, and silence after its end. How the tests (and a learner
// who recorded elsewhere) feed shadowing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lesson/microphone.h"
#include "lesson/sound_decoder.h"
#include "platform/controls.h"

namespace vellumo {

class FileMicrophone : public Microphone {
 public:
  static constexpr int kTickMs = 50;

  // `timer` ticks call OnTick.
  FileMicrophone(std::string path, SoundDecoder& decoder, Timer& timer)
      : path_(std::move(path)), decoder_(decoder), timer_(timer) {}

  void startListening(std::function<void(std::span<const float>)> heard,
                      std::function<void(const std::string&)> failed) override;
  void stopListening() override;
  void OnTick();

 private:
  std::string path_;
  SoundDecoder& decoder_;
  Timer& timer_;
  std::shared_ptr<std::vector<float>> samples_;
  std::size_t given_ = 0;
  std::function<void(std::span<const float>)> heard_;
  std::uint64_t listening_ = 0;
};

}  // namespace vellumo
