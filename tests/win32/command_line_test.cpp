// Vellumo.exe answers its command line without a window, printing where it was started from:
// --help and --version, and --make-lrc placing a lesson's text on its spoken recording, be it
// a WAV or an M4A made from it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lessontext/subtitle_line.h"
#include "lessontext/word_tags.h"
#include "practice/caption_words.h"
#include "tests/win32/wine_path.h"

namespace {

struct Ran {
  DWORD code = 0;
  std::string out;
  std::string err;
};

// What the pipe holds once the program has ended. Its end never comes under wine: the desktop
// process wine starts with the first window program inherits the program's handles and keeps them.
std::string ReadWhatIsThere(HANDLE pipe) {
  std::string bytes;
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) != 0 && available > 0) {
    std::string piece(available, '\0');
    DWORD got = 0;
    if (ReadFile(pipe, piece.data(), available, &got, nullptr) == 0 || got == 0) break;
    bytes.append(piece, 0, got);
  }
  CloseHandle(pipe);
  return bytes;
}

// Vellumo.exe with `arguments`, its standard output and error each a pipe.
Ran RunVellumo(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE outRead = nullptr;
  HANDLE outWrite = nullptr;
  HANDLE errRead = nullptr;
  HANDLE errWrite = nullptr;
  // Room for all the program says, so that it never waits on a full pipe.
  constexpr DWORD kRoom = 1 << 20;
  CreatePipe(&outRead, &outWrite, &inherited, kRoom);
  CreatePipe(&errRead, &errWrite, &inherited, kRoom);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = outWrite;
  start.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const std::wstring program = vellumo::test::WindowsPath(VELLUMO_EXE);
  std::wstring line = L"\"" + program + L"\" " + arguments;
  Ran ran;
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &start, &process) != 0;
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (!started) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    ran.code = ~DWORD{0};
    return ran;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  ran.out = ReadWhatIsThere(outRead);
  ran.err = ReadWhatIsThere(errRead);
  GetExitCodeProcess(process.hProcess, &ran.code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ran;
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(CommandLine, HelpAndVersionArePrintedWithNoWindow) {
  const Ran help = RunVellumo(L"--help");
  EXPECT_EQ(help.code, 0U);
  EXPECT_EQ(help.out.rfind("Usage: vellumo", 0), 0U) << help.out;
  EXPECT_NE(help.out.find("--make-lrc"), std::string::npos);
  EXPECT_NE(help.out.find("Settings: "), std::string::npos);
  const Ran version = RunVellumo(L"--version");
  EXPECT_EQ(version.code, 0U);
  EXPECT_EQ(version.out.rfind("vellumo ", 0), 0U) << version.out;
}

TEST(CommandLine, AWrongMakeLrcLineSaysWhyAndFails) {
  const Ran ran = RunVellumo(L"--make-lrc");
  EXPECT_EQ(ran.code, 2U);
  EXPECT_NE(ran.err.find("--make-lrc"), std::string::npos) << ran.err;
  EXPECT_TRUE(ran.out.empty());
}

// The start of a line "[mm:ss.xx]...", in milliseconds.
std::optional<int> LineStartMs(const std::string& line) {
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
  if (std::sscanf(line.c_str(), "[%d:%d.%d]", &minutes, &seconds, &hundredths) != 3) {
    return std::nullopt;
  }
  return (minutes * 60 + seconds) * 1000 + hundredths * 10;
}

// The same lines as the Linux program: the text's sentences at the starts they were spoken at.
// A line counts as placed within 150 ms of where its sentence was spoken, as the sentence-finding
// bench counts it: over many voices, pauses and noises the lines land well inside it, while 50 ms
// was within reach of a plainly right placement.
constexpr int kPlacedWithinMs = 150;

TEST(CommandLine, MakeLrcPlacesTheTextOnItsSpokenRecording) {
  const std::string folder = VELLUMO_SPOKEN_FIXTURES "/pauses-500";
  const Ran ran = RunVellumo(L"--make-lrc --quiet \"" +
                             vellumo::test::WindowsPath(folder + "/lesson.wav") + L"\"");
  ASSERT_EQ(ran.code, 0U) << ran.err;
  ASSERT_EQ(ran.out.rfind("\xEF\xBB\xBF[ti:lesson]\r\n", 0), 0U) << ran.out;
  const std::vector<std::string> sentences = Lines(folder + "/lesson.txt");
  const std::vector<std::string> starts = Lines(folder + "/starts.txt");
  std::istringstream made(ran.out.substr(ran.out.find('\n') + 1));
  std::size_t count = 0;
  for (std::string line; std::getline(made, line); ++count) {
    ASSERT_LT(count, sentences.size()) << line;
    const std::optional<int> ms = LineStartMs(line);
    ASSERT_TRUE(ms.has_value()) << line;
    EXPECT_NEAR(*ms, std::atoi(starts[count].c_str()), kPlacedWithinMs) << line;
    EXPECT_EQ(line.substr(10), sentences[count] + "\r");
  }
  EXPECT_EQ(count, sentences.size());
}

// The starts of the lines --make-lrc printed, after its title line.
std::vector<int> LineStartsMs(const std::string& out) {
  std::istringstream made(out.substr(out.find('\n') + 1));
  std::vector<int> starts;
  for (std::string line; std::getline(made, line);)
    starts.push_back(LineStartMs(line).value_or(-1));
  return starts;
}

// An M4A's sound starts where its edit list says, after the AAC encoder's priming: the lines
// placed on it are those placed on the WAV it was encoded from, to the hundredth of a second
// the lines are written in.
TEST(CommandLine, MakeLrcOnAnM4aPlacesTheLinesOfItsWav) {
  const std::string folder = VELLUMO_SPOKEN_FIXTURES "/pauses-500";
  const Ran wav = RunVellumo(L"--make-lrc --quiet \"" +
                             vellumo::test::WindowsPath(folder + "/lesson.wav") + L"\"");
  const Ran m4a = RunVellumo(L"--make-lrc --quiet \"" +
                             vellumo::test::WindowsPath(folder + "/lesson.m4a") + L"\"");
  ASSERT_EQ(wav.code, 0U) << wav.err;
  ASSERT_EQ(m4a.code, 0U) << m4a.err;
  const std::vector<int> fromWav = LineStartsMs(wav.out);
  const std::vector<int> fromM4a = LineStartsMs(m4a.out);
  ASSERT_FALSE(fromWav.empty()) << wav.out;
  ASSERT_EQ(fromM4a.size(), fromWav.size()) << m4a.out;
  for (std::size_t i = 0; i < fromWav.size(); ++i) {
    EXPECT_NEAR(fromM4a[i], fromWav[i], 10) << "line " << i << "\n" << m4a.out;
  }
}

// With --words, a tag before each word, as the program reads word times back.
TEST(CommandLine, MakeLrcWordsTagsEachWordAsTheProgramReadsThem) {
  const std::string folder = VELLUMO_SPOKEN_FIXTURES "/pauses-500";
  const Ran ran = RunVellumo(L"--make-lrc --words --quiet \"" +
                             vellumo::test::WindowsPath(folder + "/lesson.wav") + L"\"");
  ASSERT_EQ(ran.code, 0U) << ran.err;
  const std::vector<std::string> sentences = Lines(folder + "/lesson.txt");
  std::istringstream made(ran.out.substr(ran.out.find('\n') + 1));
  std::size_t count = 0;
  for (std::string line; std::getline(made, line); ++count) {
    ASSERT_LT(count, sentences.size()) << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<vellumo::SubtitleLine> parsed = vellumo::ParseSubtitleLine(line);
    ASSERT_TRUE(parsed.has_value()) << line;
    std::vector<vellumo::WordStart> words;
    EXPECT_EQ(vellumo::WithoutWordTags(parsed->text, words), sentences[count]) << line;
    EXPECT_EQ(words.size(), vellumo::EnglishWordsOf(sentences[count]).size()) << line;
    for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GT(words[i].ms, words[i - 1].ms) << line;
    if (!words.empty()) {
      EXPECT_EQ(words.front().ms, parsed->startMs) << line;
    }
  }
  EXPECT_EQ(count, sentences.size());
}

}  // namespace
