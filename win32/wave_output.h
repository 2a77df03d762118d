// The sound card, fed a block at a time: whenever it has room, the next block is asked of the
// player; its position tells which frame of the recording is being heard now, whatever rate each
// block was made at. Paused, the card is let go (a sound stream left open keeps the system's
// mixer and a thread of the driver's running) and opened again to play on. The card is never given
// more than a few blocks beyond what the system clock says has been played: a device that takes
// samples faster than it plays them (a virtual one, a remote session's) still hears the recording
// at its pace, and the position still follows time.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "win32/controls.h"
#include "win32/form_window.h"

namespace vellumo::win32 {

class WaveOutput {
 public:
  // What the player wrote into a block: its frames, the recording's frame the first of them
  // belongs to, and how many recording frames each frame written stands for.
  struct Filled {
    std::size_t frames = 0;
    double from = 0;
    double rate = 1;
  };
  using Fill = std::function<Filled(std::span<std::int16_t> block)>;

  // `fill` writes the next block; `drained` runs when every block has been heard and `fill` had
  // nothing more. Both run on the GUI thread: the card's messages come to `form`.
  WaveOutput(FormWindow& form, Fill fill, std::function<void()> drained);
  ~WaveOutput();
  WaveOutput(const WaveOutput&) = delete;
  WaveOutput& operator=(const WaveOutput&) = delete;

  // Opens the card for 16-bit samples, paused and with nothing asked of the player yet; false
  // when there is no card that takes them.
  bool Open(int sampleRate, int channels);
  void Close();
  // Plays on from the frame last heard (or from where Restart put it), the card opened again if
  // it was let go; false when it cannot be.
  bool Start();
  // Lets go of the card; the player reads on from Heard() when it starts again.
  void Pause();
  // Lets go of every block queued and asks for new ones from the player, which now reads on from
  // the recording's frame `from` (after a seek).
  void Restart(double from);
  // The recording's frame heard now.
  double Heard() const;

 private:
  struct Block {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
    bool queued = false;
  };
  // What a block held, kept until it has been heard: a card that takes samples faster than it
  // plays them hands a block back to be filled again long before the clock reaches it.
  struct Segment {
    std::int64_t firstPlayed = 0;  // the count of frames played when it starts
    Filled filled;
  };
  static constexpr int kBlockMs = 50;

  bool OpenCard();
  void CloseCard();
  // Queues blocks while the card and the clock have room for them.
  void Pump();
  bool Queue(Block& block);
  void Done(WAVEHDR* header);
  // Frames played since the blocks were last let go, by the system clock.
  std::int64_t ClockFrames() const;
  // Frames played: the card's count, never ahead of the clock's.
  std::int64_t Played() const;

  FormWindow& form_;
  Fill fill_;
  std::function<void()> drained_;
  TickTimer pump_;
  HWAVEOUT card_ = nullptr;
  int channels_ = 1;
  int sampleRate_ = 1;
  std::array<Block, 4> blocks_;
  std::deque<Segment> segments_;   // queued and not yet heard, oldest first
  std::int64_t framesQueued_ = 0;  // since the blocks were last let go
  double lastHeard_ = 0;           // where the last block queued ends, in the recording
  bool running_ = false;
  std::int64_t clockFrames_ = 0;  // played by the clock before the last start
  LARGE_INTEGER clockStarted_{};  // when it last started
};

}  // namespace vellumo::win32
