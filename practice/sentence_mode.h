// Sentence mode (点读): a line started by a click or a line key plays alone and playback pauses
// where the next line starts (the last line plays to the end of the recording); while it waits
// there, the line stays the current one.
#pragma once

#include <cstdint>
#include <optional>

#include "app/shared_state.h"
#include "platform/controls.h"

namespace vellumo {

class SentenceMode {
 public:
  explicit SentenceMode(Timer& timer) : timer_(timer) {}

  bool IsOn() const { return on_; }
  // Off forgets the line under way.
  void Toggle();
  // Line `line` was just started: its end is looked up and the timer armed for it.
  void LineStarted(const SharedState& state, std::int32_t line);
  // The timer fired with the player at `positionMs`: true when playback must pause now (within
  // the tolerance of the line's end); otherwise the timer is armed for what is left.
  bool EndReached(double positionMs);
  // Paused at the end of its line: the play clock leaves the board as it is.
  bool IsHolding() const { return holding_; }
  // The line started last.
  std::int32_t Line() const { return line_; }
  // Playback goes on (resumed by hand, or another line started).
  void Release() { holding_ = false; }

  // How early the pause may come: the timer's own lateness makes up the rest.
  static constexpr int kToleranceMs = 30;

 private:
  void Stop();

  Timer& timer_;
  bool on_ = false;
  std::int32_t line_ = 0;
  std::optional<std::int32_t> endMs_;
  bool holding_ = false;
};

}  // namespace vellumo
