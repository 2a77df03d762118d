// Recordings decoded on Windows: through DirectShow where it has filters, and through Media
// Foundation's source reader, the way M4A/AAC lessons are decoded on a system without DirectShow
// filters for them.
#include "win32/decoded_recording.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/win32/tone_wav.h"

namespace vellumo::win32 {
namespace {

std::wstring WrittenFile(const wchar_t* name, const std::string& bytes) {
  wchar_t folder[MAX_PATH]{};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

// The samples of the whole recording, once it is decoded (or 0 after 20 s).
std::size_t SamplesDecoded(DecodedRecording& recording) {
  std::size_t count = 0;
  bool complete = false;
  for (int waited = 0; !complete && waited < 20000; waited += 20) {
    recording.Read([&](std::span<const std::int16_t> samples, bool all) {
      count = samples.size();
      complete = all;
    });
    if (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return complete ? count : 0;
}

TEST(DecodedRecording, EachDecoderGivesTheWholeRecording) {
  const std::wstring wav = WrittenFile(L"vellumo-tone.wav", test::ToneWav(3));
  for (const auto decoders : {DecodedRecording::Decoders::kDirectShowThenMediaFoundation,
                              DecodedRecording::Decoders::kMediaFoundationOnly}) {
    DecodedRecording recording;
    ASSERT_TRUE(recording.Open(wav, decoders));
    EXPECT_NEAR(recording.DurationSeconds(), 3.0, 0.05);
    const std::size_t frames = SamplesDecoded(recording) / recording.Channels();
    EXPECT_NEAR(static_cast<double>(frames) / recording.SampleRate(), 3.0, 0.05);
  }
  DeleteFileW(wav.c_str());
}

TEST(DecodedRecording, AFileNoDecoderTakesDoesNotOpen) {
  const std::wstring notSound = WrittenFile(L"vellumo-not-sound.mp3", "no sound in here");
  DecodedRecording recording;
  EXPECT_FALSE(recording.Open(notSound));
  DeleteFileW(notSound.c_str());
}

}  // namespace
}  // namespace vellumo::win32
