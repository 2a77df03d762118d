// The sound of one line of a recording, for comparing a take with it: the recording decoded (by
// the decoded-sound port) and the samples of the line's span kept, the rest let go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lesson/sound_decoder.h"

namespace vellumo {

class LineSound {
 public:
  explicit LineSound(SoundDecoder* decoder) : decoder_(decoder) {}
  ~LineSound();
  LineSound(const LineSound&) = delete;
  LineSound& operator=(const LineSound&) = delete;

  // Asks for the samples of [fromMs, toMs) of the recording at the host path `path`, giving up
  // what was asked before; `ready` gets them on the GUI thread (none when the recording cannot be
  // decoded), at once when the same span was the last one had.
  void Want(const std::string& path, std::int32_t fromMs, std::int32_t toMs,
            std::function<void(const std::vector<float>&)> ready);
  // Gives up what was asked.
  void Forget();

 private:
  struct Span {
    std::string path;
    std::int32_t fromMs = 0;
    std::int32_t toMs = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };
  SoundDecoder* decoder_;
  std::optional<Span> had_;
  std::vector<float> samples_;
  std::uint64_t asked_ = 0;  // counts what was asked: an answer for an earlier one is late
};

}  // namespace vellumo
