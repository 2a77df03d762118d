// Playing slower or faster keeps the voice on Windows too: a pure tone played through the real
// player at another rate reaches the sound card longer or shorter, at the pitch it was recorded
// with. The card here is ALSA's file device under wine: what it is given lands in a WAV file.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "lesson/media_player.h"
#include "platform/wide_text.h"
#include "win32/form_window.h"
#include "win32/recording_player.h"

namespace vellumo::win32 {
namespace {

constexpr int kToneRate = 44100;
constexpr double kToneHz = 440.0;
constexpr double kToneSeconds = 3.0;

std::wstring WindowsPath(const std::string& path) {
  std::wstring wide = L"Z:";
  for (const char c : path) wide += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return wide;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// A mono 16-bit WAV file of a sine tone.
void WriteTone(const std::wstring& path) {
  const auto samples = static_cast<std::uint32_t>(kToneSeconds * kToneRate);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + samples * 2, 4);
  out += "WAVEfmt ";
  for (const auto& [value, bytes] :
       {std::pair{16U, 4}, {1U, 2}, {1U, 2}, {44100U, 4}, {88200U, 4}, {2U, 2}, {16U, 2}}) {
    PutLittleEndian(out, value, bytes);
  }
  out += "data";
  PutLittleEndian(out, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 0.5 * std::sin(2.0 * std::numbers::pi * kToneHz * i / kToneRate);
    PutLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
  }
  std::ofstream(std::filesystem::path(path), std::ios::binary) << out;
}

// What the card was given: its first channel, and its samples per second. ALSA writes the header
// before it knows the length, so the data is all that follows the "data" chunk's header.
struct Heard {
  std::vector<double> samples;
  int rate = 0;
};

Heard ReadHeard(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  Heard heard;
  const std::size_t format = bytes.find("fmt ");
  const std::size_t data = bytes.find("data");
  if (format == std::string::npos || data == std::string::npos) return heard;
  const auto tag = LittleEndian(bytes, format + 8, 2);
  const auto channels = LittleEndian(bytes, format + 10, 2);
  heard.rate = static_cast<int>(LittleEndian(bytes, format + 12, 4));
  const auto bits = LittleEndian(bytes, format + 22, 2);
  const std::size_t frameBytes = channels * bits / 8;
  if (frameBytes == 0) return heard;
  for (std::size_t at = data + 8; at + frameBytes <= bytes.size(); at += frameBytes) {
    const std::uint32_t word = LittleEndian(bytes, at, static_cast<int>(bits / 8));
    if (tag == 3 && bits == 32) {  // floating point
      float value = 0;
      std::memcpy(&value, &word, sizeof value);
      heard.samples.push_back(value);
    } else if (bits == 16) {
      heard.samples.push_back(static_cast<std::int16_t>(word) / 32768.0);
    } else if (bits == 32) {
      heard.samples.push_back(static_cast<std::int32_t>(word) / 2147483648.0);
    }
  }
  return heard;
}

// The sound itself: what the player gave the card. The file device keeps no time, so wine
// writes silence of its own whenever the player's blocks (paced by the clock) have not come yet:
// runs of exact zeros that a tone never holds. Those are left out, and so is the quiet before
// and after.
std::vector<double> Sounding(const std::vector<double>& samples) {
  constexpr std::size_t kDeviceSilence = 32;
  std::vector<double> sound;
  std::size_t zeros = 0;
  for (const double sample : samples) {
    sound.push_back(sample);
    zeros = sample == 0.0 ? zeros + 1 : 0;
    if (zeros == kDeviceSilence) {
      sound.resize(sound.size() - kDeviceSilence);
    } else if (zeros > kDeviceSilence) {
      sound.pop_back();
    }
  }
  const auto loud = [](double sample) { return std::abs(sample) > 0.01; };
  const auto first = std::find_if(sound.begin(), sound.end(), loud);
  const auto last = std::find_if(sound.rbegin(), sound.rend(), loud).base();
  return first < last ? std::vector<double>(first, last) : std::vector<double>{};
}

// Upward zero crossings per second over the middle half.
double Frequency(const std::vector<double>& samples, int rate) {
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = samples.size() / 4 + 1; i < samples.size() * 3 / 4; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  return crossings < 2 ? 0.0 : (crossings - 1) * double(rate) / double(last - first);
}

class Ended : public MediaPlayerEvents {
 public:
  void OnOpenStateChange(OpenState) override {}
  void OnPlayStateChange(PlayerState state) override { stopped = state == PlayerState::kStopped; }
  bool stopped = false;
};

class WindowsSpeed : public ::testing::TestWithParam<double> {};

TEST_P(WindowsSpeed, ToneKeepsItsPitchAndTakesItsTime) {
  const double rate = GetParam();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  FormWindow::RegisterClassOnce(GetModuleHandleW(nullptr), nullptr);
  wchar_t folder[MAX_PATH]{};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring tone = std::wstring(folder) + L"vellumo-tone.wav";
  WriteTone(tone);
  const std::wstring heardPath = WindowsPath(VELLUMO_HEARD_WAV);
  {
    FormWindow window({0, 0, 400, 100}, "speed", WS_OVERLAPPEDWINDOW);
    RecordingPlayer player(window, {0, 0, 380, 44});
    Ended events;
    player.SetEvents(&events);
    player.SetRate(rate);
    DeleteFileW(heardPath.c_str());
    player.openRecording(Utf8FromWide(tone));
    ASSERT_NE(player.currentMedia(), nullptr) << "the tone opens";
    const DWORD giveUp = GetTickCount() + 20000;
    MSG message{};
    while (!events.stopped && GetTickCount() < giveUp) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(5);
    }
    EXPECT_TRUE(events.stopped) << "the tone plays to its end";
  }  // the card is closed, and ALSA's file with it
  const Heard heard = ReadHeard(heardPath);
  ASSERT_GT(heard.rate, 0) << "the card's file has a WAV header";
  const std::vector<double> sound = Sounding(heard.samples);
  const double seconds = static_cast<double>(sound.size()) / heard.rate;
  const double frequency = Frequency(sound, heard.rate);
  std::printf("[ speed ] %.2fx: %.2f s of sound, %.1f Hz (tone %.0f Hz)\n", rate, seconds,
              frequency, kToneHz);
  EXPECT_NEAR(seconds, kToneSeconds / rate, 0.1 * kToneSeconds / rate);
  EXPECT_NEAR(frequency, kToneHz, 0.03 * kToneHz);
  DeleteFileW(tone.c_str());
}

INSTANTIATE_TEST_SUITE_P(Rates, WindowsSpeed, ::testing::Values(0.5, 1.5),
                         [](const ::testing::TestParamInfo<double>& row) {
                           return row.param < 1.0 ? "Half" : "OneAndAHalf";
                         });

}  // namespace
}  // namespace vellumo::win32
