// Decoding a recording's sound for the core on Windows: Media Foundation's source reader, or where
// it has no decoder for the file, DirectShow, on a thread of the decoding's own; the samples made
// into one channel at the core's rate as they come.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "lesson/sound_decoder.h"
#include "win32/gui_thread_calls.h"

namespace vellumo::win32 {

class Win32SoundDecoder : public SoundDecoder {
 public:
  Win32SoundDecoder() = default;
  ~Win32SoundDecoder() override;
  Win32SoundDecoder(const Win32SoundDecoder&) = delete;
  Win32SoundDecoder& operator=(const Win32SoundDecoder&) = delete;

  void decodeSound(std::string_view path, std::function<void(std::span<const float>)> take,
                   std::function<void(double)> progress,
                   std::function<void(bool)> finished) override;
  void stopDecoding() override;

 private:
  struct Job {
    std::atomic<bool> stopped{false};
    std::atomic<bool> ended{false};
    std::thread thread;
  };
  void JoinEnded();

  GuiThreadCalls gui_;
  std::shared_ptr<Job> job_;
  std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace vellumo::win32
