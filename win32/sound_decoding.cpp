/*
 * Decodes a sound file on a thread of its own, hands mono samples to `take` and posts progress and
 * the outcome through gui_. Each decodeSound call cancels the job before it and starts a new one,
 * whose Job is shared by the thread and its posted calls. Stopping only sets a flag, so stopped
 * threads stay in jobs_ until JoinEnded or the destructor joins them.
 */
#include "win32/sound_decoding.h"

#include <chrono>
#include <optional>

#include "platform/host_file_system.h"
#include "practice/mono_resampler.h"
#include "win32/decoded_recording.h"

namespace vellumo::win32 {
namespace {

constexpr auto kCheckEvery = std::chrono::milliseconds(50);
constexpr int kProgressEveryChecks = 5;

}  // namespace

Win32SoundDecoder::~Win32SoundDecoder() {
  stopDecoding();
  // The threads post through a pointer to gui_, so they must all finish before the members go.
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
    std::optional<MonoResampler> resampler;
    std::atomic<std::int64_t> frames{0};
    // Declared after the resampler and the frame count, which its callback uses, so it is
    // destroyed before them.
    DecodedRecording recording;
    const bool opened = recording.Open(
        file, DecodedRecording::Decoders::kMediaFoundationThenDirectShow,
        [&](std::span<const std::int16_t> samples) {
          if (job->stopped) return;
          // The format is known before the first samples come.
          if (!resampler) resampler.emplace(recording.SampleRate(), recording.Channels());
          resampler->Add(samples, take);
          frames += static_cast<std::int64_t>(samples.size()) / std::max(1, recording.Channels());
        });
    // With 10 seconds at 44100 the total is 441000 frames, and 110250 decoded give 0.25. A
    // duration of 0 gives no progress calls, only the outcome.
    const double total = recording.DurationSeconds() * recording.SampleRate();
    for (int check = 1; opened && !recording.Complete(); ++check) {
      if (job->stopped) recording.Stop();
      std::this_thread::sleep_for(kCheckEvery);
      if (check % kProgressEveryChecks == 0 && total > 0) {
        const double done = std::min(1.0, static_cast<double>(frames) / total);
        gui->Post([job, progress, done] {
          // Checked again when the call runs, since the job may have been stopped after it was
          // posted. A stopped job therefore never reports its outcome either.
          if (!job->stopped) progress(done);
        });
      }
    }
    // A file that opens but yields no frames counts as not decoded.
    const bool decoded = opened && frames > 0 && !job->stopped;
    gui->Post([job, finished, decoded] {
      if (!job->stopped) finished(decoded);
    });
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
    // Destroying a thread object that was not joined would end the program. The ended flag is the
    // thread's last step, so this wait is short.
    job->thread.join();
    return true;
  });
}

}  // namespace vellumo::win32
