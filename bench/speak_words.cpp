// Speaks a sentence with espeak-ng's library and says where each word starts, for the spoken
// lessons of the word-timing bench: the sound as a 16-bit WAV at espeak-ng's rate, and on standard
// output each word's start in milliseconds, one a line.
//   vellumo_speak_words VOICE SPEED OUT.wav "SENTENCE"
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> gSamples;
std::vector<int> gWordStarts;

int Take(short* wav, int count, espeak_EVENT* events) {
  if (wav != nullptr) gSamples.insert(gSamples.end(), wav, wav + count);
  for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    if (event->type == espeakEVENT_WORD) gWordStarts.push_back(event->audio_position);
  }
  return 0;
}

void WriteLe(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: vellumo_speak_words VOICE SPEED OUT.wav SENTENCE\n");
    return 2;
  }
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0 || espeak_SetVoiceByName(argv[1]) != EE_OK) {
    std::fprintf(stderr, "espeak-ng: no voice %s\n", argv[1]);
    return 1;
  }
  espeak_SetSynthCallback(Take);
  espeak_SetParameter(espeakRATE, std::atoi(argv[2]), 0);
  espeak_Synth(argv[4], std::strlen(argv[4]) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               nullptr);
  espeak_Synchronize();
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) return 1;
  const auto bytes = static_cast<std::uint32_t>(gSamples.size() * 2);
  std::fwrite("RIFF", 1, 4, out);
  WriteLe(out, 36 + bytes, 4);
  std::fwrite("WAVEfmt ", 1, 8, out);
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);
  WriteLe(out, 1, 2);
  WriteLe(out, static_cast<std::uint32_t>(rate), 4);
  WriteLe(out, static_cast<std::uint32_t>(rate * 2), 4);
  WriteLe(out, 2, 2);
  WriteLe(out, 16, 2);
  std::fwrite("data", 1, 4, out);
  WriteLe(out, bytes, 4);
  std::fwrite(gSamples.data(), 2, gSamples.size(), out);
  std::fclose(out);
  for (const int start : gWordStarts) std::printf("%d\n", start);
  espeak_Terminate();
  return 0;
}
