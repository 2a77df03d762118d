// The microphone on Windows: the system's default capture device through waveIn, one channel of
// 16-bit samples at the core's rate, a few blocks of 100 ms queued; each block reaches the program
// on the GUI thread and is queued again. A device that cannot be opened is said once.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "lesson/microphone.h"
#include "win32/gui_thread_calls.h"

namespace vellumo::win32 {

class WaveInMicrophone : public Microphone {
 public:
  WaveInMicrophone() = default;
  ~WaveInMicrophone() override;
  WaveInMicrophone(const WaveInMicrophone&) = delete;
  WaveInMicrophone& operator=(const WaveInMicrophone&) = delete;

  void startListening(std::function<void(std::span<const float>)> heard,
                      std::function<void(const std::string&)> failed) override;
  void stopListening() override;

 private:
  static constexpr int kBlockMs = 100;
  struct Block {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
  };
  static void CALLBACK Done(HWAVEIN device, UINT message, DWORD_PTR self, DWORD_PTR header,
                            DWORD_PTR);
  void Filled(WAVEHDR* header, std::uint64_t listening);

  GuiThreadCalls gui_;
  HWAVEIN device_ = nullptr;
  std::array<Block, 4> blocks_;
  std::function<void(std::span<const float>)> heard_;
  std::atomic<std::uint64_t> listening_{
      0};  // counts listenings: a block of an earlier one is let go
};

}  // namespace vellumo::win32
