/*
 * Each decoding runs on a thread of its own with a Job that both sides share: samples go through
 * the resampler to `take` while decoding, and progress and the end are posted to the GUI thread.
 * Stopping only sets the Job's flag and does not wait. The thread is joined later, when another
 * decoding starts or the decoder is destroyed.
 */
#include "win32/sound_decoding.h"

#include <windows.h>

#include <objbase.h>

#include <chrono>
#include <optional>

#include "platform/host_file_system.h"
#include "practice/mono_resampler.h"
#include "win32/sound_decoders.h"

namespace vellumo::win32 {
namespace {

constexpr auto kProgressEvery = std::chrono::milliseconds(250);

}  // namespace

Win32SoundDecoder::~Win32SoundDecoder() {
  stopDecoding();
  // Joined before the members go, since the threads post through a pointer to gui_.
  for (const std::shared_ptr<Job>& job : jobs_) job->thread.join();
}

void Win32SoundDecoder::decodeSound(std::string_view path,
                                    std::function<void(std::span<const float>)> take,
                                    std::function<void(double)> progress,
                                    std::function<void(bool)> finished) {
  stopDecoding();
  JoinEnded();
  auto job = std::make_shared<Job>();
  job_ = job;
  jobs_.push_back(job);
  const std::wstring file = ResolveHostPath(path).wstring();
  GuiThreadCalls* gui = &gui_;
  job->thread = std::thread([job, file, gui, take = std::move(take), progress = std::move(progress),
                             finished = std::move(finished)] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::optional<MonoResampler> resampler;
    SoundFormat format;
    std::int64_t frames = 0;
    auto lastShown = std::chrono::steady_clock::now();
    const bool opened = DecodeSound(
        file, SoundDecoders::kMediaFoundationThenDirectShow, 0,
        [&](const SoundFormat& its) {
          format = its;
          resampler.emplace(format.sampleRate, format.channels);
        },
        [&](std::span<const std::int16_t> samples, double) {
          if (job->stopped) return false;
          resampler->Add(samples, take);
          frames += static_cast<std::int64_t>(samples.size()) / format.channels;
          const auto now = std::chrono::steady_clock::now();
          if (format.seconds > 0 && now - lastShown >= kProgressEvery) {
            lastShown = now;
            // Halfway through 10 seconds at 44100 Hz, 220500 of 441000 frames give 0.5. The cap
            // holds when more frames come than the stated length foretold.
            const double done =
                std::min(1.0, static_cast<double>(frames) / (format.seconds * format.sampleRate));
            gui->Post([job, progress, done] {
              if (!job->stopped) progress(done);
            });
          }
          return true;
        });
    CoUninitialize();
    const bool decoded = opened && frames > 0 && !job->stopped;
    gui->Post([job, finished, decoded] {
      // Asked again on the GUI thread: a stop may come between the post and this call, and then
      // nothing is reported.
      if (!job->stopped) finished(decoded);
    });
    // Set last, so that the join in JoinEnded has next to nothing left to wait for.
    job->ended = true;
  });
}

void Win32SoundDecoder::stopDecoding() {
  if (job_) job_->stopped = true;
  job_.reset();
}

void Win32SoundDecoder::JoinEnded() {
  std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
    if (!job->ended) return false;
    job->thread.join();
    return true;
  });
}

}  // namespace vellumo::win32
