/*
 * Keeps a small ring of sample blocks flowing from the player's fill callback to the wave output
 * device, and turns the count of frames played back into a position in the recording. A pump, run
 * by a timer, by finished blocks and by starts and restarts, refills free blocks while the clock
 * leaves room. Each refill adds a segment, which the position is later read from. Pausing stores
 * that position before the card is closed, and starting again reopens the card and refills from
 * there.
 */
#include "win32/wave_output.h"

#include <algorithm>

#include "win32/wave_format.h"

namespace vellumo::win32 {
namespace {

constexpr std::int64_t kBlocksAhead = 4;  // how far the card may be fed beyond the clock

std::int64_t TicksPerSecond() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

}  // namespace

WaveOutput::WaveOutput(FormWindow& form, Fill fill, std::function<void()> drained)
    : form_(form), fill_(std::move(fill)), drained_(std::move(drained)) {
  form_.OnMessage(MM_WOM_DONE,
                  [this](WPARAM, LPARAM header) { Done(reinterpret_cast<WAVEHDR*>(header)); });
  pump_.SetTick([this] { Pump(); });
}

WaveOutput::~WaveOutput() {
  Close();
  // Letting the card go queued its messages for the blocks it handed back.
  form_.ForgetMessage(MM_WOM_DONE);
}

bool WaveOutput::Open(int sampleRate, int channels) {
  Close();
  channels_ = channels;
  sampleRate_ = sampleRate;
  lastHeard_ = 0;
  return OpenCard();
}

// The card is paused before anything is queued, so blocks written ahead of Start stay silent.
// Headers are prepared once here and reused for every write until CloseCard.
bool WaveOutput::OpenCard() {
  WAVEFORMATEX format = Pcm16Format(sampleRate_, channels_);
  if (waveOutOpen(&card_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(form_.Handle()), 0,
                  CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    card_ = nullptr;
    return false;
  }
  waveOutPause(card_);
  // Dividing before multiplying by the channels keeps whole frames: 22050 Hz stereo gives 1102
  // frames, so 2204 samples.
  const auto samples = static_cast<std::size_t>(sampleRate_ * kBlockMs / 1000 * channels_);
  for (Block& block : blocks_) {
    block.samples.assign(samples, 0);
    block.header = {};
    block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
    block.header.dwBufferLength = static_cast<DWORD>(samples * sizeof(std::int16_t));
    waveOutPrepareHeader(card_, &block.header, sizeof block.header);
    block.queued = false;
  }
  segments_.clear();
  framesQueued_ = 0;
  clockFrames_ = 0;
  return true;
}

void WaveOutput::Close() {
  Pause();
  lastHeard_ = 0;
}

// The reset must come first: a header still in the driver's queue can't be unprepared, nor the
// device closed.
void WaveOutput::CloseCard() {
  if (card_ == nullptr) return;
  // Its messages for the blocks let go still come; they find the blocks not queued.
  waveOutReset(card_);
  for (Block& block : blocks_) {
    waveOutUnprepareHeader(card_, &block.header, sizeof block.header);
    block.queued = false;
  }
  waveOutClose(card_);
  card_ = nullptr;
  segments_.clear();
}

bool WaveOutput::Start() {
  if (running_) return true;
  if (card_ == nullptr) {
    if (!OpenCard()) return false;
    // Runs while running_ is still false, so blocks are filled before the clock starts and
    // drained_ can't be called from here.
    Restart(lastHeard_);
  }
  running_ = true;
  QueryPerformanceCounter(&clockStarted_);
  waveOutRestart(card_);
  pump_.setInterval(kBlockMs);
  Pump();
  return true;
}

// The order matters: the clock is frozen first, then Heard() is read while the card and segments
// it needs still exist.
void WaveOutput::Pause() {
  if (running_) {
    clockFrames_ = ClockFrames();
    running_ = false;
    pump_.setInterval(0);
  }
  if (card_ == nullptr) return;
  lastHeard_ = Heard();
  CloseCard();
}

void WaveOutput::Restart(double from) {
  lastHeard_ = from;
  if (card_ == nullptr) return;
  // Letting go of the blocks also counts the card's frames played from nought again. Its
  // messages for the blocks let go still come: a block queued again by then is not done, and is
  // left be.
  waveOutReset(card_);
  for (Block& block : blocks_) block.queued = false;
  segments_.clear();
  framesQueued_ = 0;
  clockFrames_ = 0;
  QueryPerformanceCounter(&clockStarted_);
  Pump();
}

std::int64_t WaveOutput::ClockFrames() const {
  if (!running_) return clockFrames_;
  static const std::int64_t ticksPerSecond = TicksPerSecond();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return clockFrames_ + (now.QuadPart - clockStarted_.QuadPart) * sampleRate_ / ticksPerSecond;
}

void WaveOutput::Pump() {
  if (card_ == nullptr) return;
  // A segment goes only once the next has begun, so the newest one always stays.
  const std::int64_t played = Played();
  while (segments_.size() > 1 && segments_[1].firstPlayed <= played) segments_.pop_front();
  // At 44100 Hz this is 8820 frames, or 200 ms.
  const std::int64_t ahead = kBlocksAhead * sampleRate_ * kBlockMs / 1000;
  bool dry = false;
  for (Block& block : blocks_) {
    if (block.queued) continue;
    if (framesQueued_ >= ClockFrames() + ahead) break;
    if (!Queue(block)) {
      dry = true;
      break;
    }
  }
  const bool playing =
      std::any_of(blocks_.begin(), blocks_.end(), [](const Block& block) { return block.queued; });
  if (dry && !playing && running_) drained_();
}

bool WaveOutput::Queue(Block& block) {
  const Filled filled = fill_(std::span<std::int16_t>(block.samples.data(), block.samples.size()));
  if (filled.frames == 0) return false;
  // A block may be filled only in part: 1000 stereo frames make 4000 bytes.
  block.header.dwBufferLength =
      static_cast<DWORD>(filled.frames * static_cast<std::size_t>(channels_) * 2);
  segments_.push_back({framesQueued_, filled});
  framesQueued_ += static_cast<std::int64_t>(filled.frames);
  lastHeard_ = filled.from + static_cast<double>(filled.frames) * filled.rate;
  block.queued = true;
  waveOutWrite(card_, &block.header, sizeof block.header);
  return true;
}

void WaveOutput::Done(WAVEHDR* header) {
  const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                  [&](const Block& block) { return &block.header == header; });
  // A late message for a block already let go finds queued false, and one for a block since queued
  // again finds WHDR_DONE unset.
  if (found == blocks_.end() || !found->queued || (header->dwFlags & WHDR_DONE) == 0) return;
  found->queued = false;
  Pump();
}

std::int64_t WaveOutput::Played() const {
  MMTIME time{};
  time.wType = TIME_SAMPLES;
  waveOutGetPosition(card_, &time, sizeof time);
  return std::min(static_cast<std::int64_t>(time.u.sample), ClockFrames());
}

// With a segment starting at played frame 2205, from 10000 and rate 0.5, a count of 2405 gives
// 10100. Past every segment, the end of the last block queued is the answer.
double WaveOutput::Heard() const {
  if (card_ == nullptr) return lastHeard_;
  const std::int64_t played = Played();
  for (const Segment& segment : segments_) {
    const auto frames = static_cast<std::int64_t>(segment.filled.frames);
    if (played >= segment.firstPlayed && played < segment.firstPlayed + frames) {
      return segment.filled.from +
             static_cast<double>(played - segment.firstPlayed) * segment.filled.rate;
    }
  }
  return lastHeard_;
}

}  // namespace vellumo::win32
