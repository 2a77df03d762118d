// Word times made by the command line from an MP3 lie where the words were spoken: the lesson is
// said by festival's voice with every word's start known, and encoded by ffmpeg at 16 kHz, whose
// encoder delay (69 ms) the program must skip as every other player does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lessontext/subtitle_line.h"
#include "lessontext/word_tags.h"
#include "tests/e2e/program_run.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// A word is found where it was spoken within 50 ms; the bench finds nine in ten or more so in
// festival's voices.
constexpr int kWithinMs = 50;
constexpr double kFoundAtLeast = 0.9;

std::vector<std::vector<int>> WordStarts(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::vector<int>> lines;
  for (std::string line; std::getline(file, line);) {
    std::istringstream in(line);
    lines.emplace_back();
    for (int ms = 0; in >> ms;) lines.back().push_back(ms);
  }
  return lines;
}

TEST(CommandLine, MakeLrcWordsFromAnMp3LieWhereTheWordsWereSpoken) {
  const std::string folder = VELLUMO_SPOKEN_FIXTURES "/worded-mp3";
  TempFolder cache;
  const CommandLineRun made =
      RunCommandLine({QStringLiteral("--make-lrc"), QStringLiteral("--words"),
                      QStringLiteral("--quiet"), QString::fromStdString(folder + "/lesson.mp3")},
                     cache.Text());
  ASSERT_TRUE(made.finished);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::istringstream lrc(made.out);
  const std::vector<std::vector<int>> truth = WordStarts(folder + "/words.txt");
  std::string line;
  std::getline(lrc, line);  // the title
  int found = 0;
  int words = 0;
  for (std::size_t i = 0; std::getline(lrc, line); ++i) {
    ASSERT_LT(i, truth.size()) << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<SubtitleLine> parsed = ParseSubtitleLine(line);
    ASSERT_TRUE(parsed.has_value()) << line;
    std::vector<WordStart> starts;
    WithoutWordTags(parsed->text, starts);
    words += static_cast<int>(truth[i].size());
    if (starts.size() != truth[i].size()) continue;  // a line not split into its words: none found
    for (std::size_t w = 0; w < starts.size(); ++w) {
      found += std::abs(starts[w].ms - truth[i][w]) <= kWithinMs ? 1 : 0;
    }
  }
  ASSERT_GT(words, 0);
  EXPECT_GE(found, kFoundAtLeast * words)
      << found << " of " << words << " words within " << kWithinMs << " ms";
}

}  // namespace
}  // namespace vellumo::qt
