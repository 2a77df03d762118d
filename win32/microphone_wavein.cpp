/*
 * Captures sound with four blocks that go round: the driver fills one, its callback posts it to
 * the GUI thread, and there it is turned into floats, queued again and given to the listener. A
 * counter raised by each stop marks blocks and failures posted before it as out of date. The
 * callback touches nothing but that counter and the posting; the device, blocks and handler belong
 * to the GUI thread.
 */
#include "win32/microphone_wavein.h"

#include "lesson/sound_decoder.h"
#include "win32/wave_format.h"

namespace vellumo::win32 {

WaveInMicrophone::~WaveInMicrophone() {
  // The device is closed while the blocks it writes into still exist.
  stopListening();
}

void WaveInMicrophone::startListening(std::function<void(std::span<const float>)> heard,
                                      std::function<void(const std::string&)> failed) {
  // Closes a device still open from an earlier start, so its handle is not overwritten, and gives
  // this listening a new number.
  stopListening();
  const std::uint64_t listening = listening_;
  WAVEFORMATEX format = Pcm16Format(kDecodedSoundRate, 1);
  const MMRESULT opened =
      waveInOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Done),
                 reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  if (opened != MMSYSERR_NOERROR) {
    device_ = nullptr;
    wchar_t text[MAXERRORLENGTH]{};
    waveInGetErrorTextW(opened, text, MAXERRORLENGTH);
    std::string what;
    for (const wchar_t* c = text; *c != 0; ++c) what += *c < 0x80 ? static_cast<char>(*c) : '?';
    // Said on the GUI thread as the port promises, after this call has returned.
    gui_.Post([this, listening, failed = std::move(failed),
               what = what.empty() ? std::string("no microphone") : what] {
      if (listening == listening_) failed(what);
    });
    return;
  }
  heard_ = std::move(heard);
  for (Block& block : blocks_) {
    // At a rate of 16000, for example, this is 1600 samples or 3200 bytes. The header points into
    // the vector, which must not be resized while the driver has the block.
    block.samples.assign(kDecodedSoundRate * kBlockMs / 1000, 0);
    block.header = WAVEHDR{};
    block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
    block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * sizeof(std::int16_t));
    waveInPrepareHeader(device_, &block.header, sizeof block.header);
    waveInAddBuffer(device_, &block.header, sizeof block.header);
  }
  waveInStart(device_);
}

void CALLBACK WaveInMicrophone::Done(HWAVEIN, UINT message, DWORD_PTR self, DWORD_PTR header,
                                     DWORD_PTR) {
  if (message != WIM_DATA) return;
  auto* microphone = reinterpret_cast<WaveInMicrophone*>(self);
  // The driver's thread may only hand the block on.
  const std::uint64_t listening = microphone->listening_;
  // The number is taken when the block arrives, not when the posted call runs, so that a stop in
  // between is noticed.
  microphone->gui_.Post([microphone, header, listening] {
    microphone->Filled(reinterpret_cast<WAVEHDR*>(header), listening);
  });
}

void WaveInMicrophone::Filled(WAVEHDR* header, std::uint64_t listening) {
  if (listening != listening_ || device_ == nullptr || !heard_) return;
  const auto* samples = reinterpret_cast<const std::int16_t*>(header->lpData);
  std::vector<float> piece(header->dwBytesRecorded / sizeof(std::int16_t));
  // Maps -32768..32767 to -1.0 up to just under 1.0; 16384 becomes 0.5.
  for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = samples[i] / 32768.0F;
  // Queued again only after the samples are copied, as the driver may overwrite them from here on.
  waveInAddBuffer(device_, header, sizeof *header);
  const auto heard = heard_;  // may stop the listening
  heard(piece);
}

void WaveInMicrophone::stopListening() {
  ++listening_;
  heard_ = nullptr;
  if (device_ == nullptr) return;
  // Makes the driver give back every queued block; unpreparing and closing would fail while it
  // still held any.
  waveInReset(device_);
  for (Block& block : blocks_) waveInUnprepareHeader(device_, &block.header, sizeof block.header);
  waveInClose(device_);
  device_ = nullptr;
}

}  // namespace vellumo::win32
