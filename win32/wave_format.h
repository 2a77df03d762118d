// The 16-bit PCM format the sound card is opened with, for output and for the microphone.
#pragma once

#include <windows.h>

#include <mmsystem.h>

namespace vellumo::win32 {

inline WAVEFORMATEX Pcm16Format(int sampleRate, int channels) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = static_cast<WORD>(channels * 2);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return format;
}

}  // namespace vellumo::win32
