/*
 * Plays one take at a time: playTake turns the floats into 16-bit samples kept in samples_, opens
 * the default output and writes them as a single block. The device calls Done when it has finished
 * with the block, and Done posts the closing and the `finished` call to the GUI thread.
 */
#include "win32/take_player_waveout.h"

#include <algorithm>
#include <cmath>

#include "lesson/sound_decoder.h"
#include "win32/wave_format.h"

namespace vellumo::win32 {

WaveOutTakePlayer::~WaveOutTakePlayer() {
  stopTake();
}

void WaveOutTakePlayer::playTake(std::vector<float> samples, std::function<void()> finished) {
  stopTake();
  samples_.resize(samples.size());
  // Samples are held to -1..1 before scaling, so 1.5 gives 32767 and 0.5 gives 16384.
  std::transform(samples.begin(), samples.end(), samples_.begin(), [](float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
  });
  WAVEFORMATEX format = Pcm16Format(kDecodedSoundRate, 1);
  // With nothing to play, or no device, `finished` is called before playTake returns.
  if (samples_.empty() ||
      waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Done),
                  reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    device_ = nullptr;
    finished();
    return;
  }
  finished_ = std::move(finished);
  header_ = WAVEHDR{};
  header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
  header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(std::int16_t));
  waveOutPrepareHeader(device_, &header_, sizeof header_);
  waveOutWrite(device_, &header_, sizeof header_);
}

void CALLBACK WaveOutTakePlayer::Done(HWAVEOUT, UINT message, DWORD_PTR self, DWORD_PTR,
                                      DWORD_PTR) {
  if (message != WOM_DONE) return;
  auto* player = reinterpret_cast<WaveOutTakePlayer*>(self);
  const std::uint64_t play = player->plays_;
  player->gui_.Post([player, play] {
    if (play != player->plays_) return;
    // Moved out first, because stopTake clears finished_.
    auto finished = std::move(player->finished_);
    player->stopTake();
    if (finished) finished();
  });
}

void WaveOutTakePlayer::stopTake() {
  ++plays_;
  finished_ = nullptr;
  if (device_ == nullptr) return;
  // The reset gives back a block still queued; unpreparing and closing fail while the device holds
  // it.
  waveOutReset(device_);
  waveOutUnprepareHeader(device_, &header_, sizeof header_);
  waveOutClose(device_);
  device_ = nullptr;
}

}  // namespace vellumo::win32
