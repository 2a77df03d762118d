// Playing a take back on Windows: the samples as one block of 16-bit PCM to the default sound
// output through waveOut, its end reported on the GUI thread.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "lesson/take_player.h"
#include "win32/gui_thread_calls.h"

namespace vellumo::win32 {

class WaveOutTakePlayer : public TakePlayer {
 public:
  WaveOutTakePlayer() = default;
  ~WaveOutTakePlayer() override;
  WaveOutTakePlayer(const WaveOutTakePlayer&) = delete;
  WaveOutTakePlayer& operator=(const WaveOutTakePlayer&) = delete;

  void playTake(std::vector<float> samples, std::function<void()> finished) override;
  void stopTake() override;

 private:
  static void CALLBACK Done(HWAVEOUT device, UINT message, DWORD_PTR self, DWORD_PTR, DWORD_PTR);

  GuiThreadCalls gui_;
  HWAVEOUT device_ = nullptr;
  WAVEHDR header_{};
  std::vector<std::int16_t> samples_;
  std::function<void()> finished_;
  std::atomic<std::uint64_t> plays_{0};
};

}  // namespace vellumo::win32
