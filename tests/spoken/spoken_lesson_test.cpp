// Sentences found and a text placed on spoken lessons of known sentence starts, made by
// scripts/make_spoken_lesson.sh when the tests are built: the same measure as
// bench/sentence_finding.sh, on a small lesson.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "practice/sound_envelope.h"
#include "practice/spoken_sentences.h"
#include "practice/text_placement.h"
#include "tests/support/case_name.h"
#include "tests/support/wave_file.h"

namespace vellumo {
namespace {

constexpr std::int32_t kToleranceMs = 150;

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

struct SpokenCase {
  const char* name;
  const char* folder;     // under the fixtures' folder
  std::size_t sentences;  // found from the pauses
};

class SpokenLessonTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenLessonTest, SentencesAreFoundAndTheTextPlacedWithinTheTolerance) {
  const std::string folder = std::string(VELLUMO_SPOKEN_FIXTURES) + "/" + GetParam().folder;
  const std::optional<std::vector<float>> samples = ReadWaveSamples(folder + "/lesson.wav");
  ASSERT_TRUE(samples.has_value());
  EnvelopeBuilder builder;
  builder.Add(*samples);
  const std::vector<SpokenSentence> found = FindSpokenSentences(builder.Finish());
  std::vector<std::int32_t> truth;
  for (const std::string& line : FileLines(folder + "/starts.txt"))
    truth.push_back(std::stoi(line));
  std::vector<std::size_t> lengths;
  for (const std::string& line : FileLines(folder + "/lesson.txt")) lengths.push_back(line.size());

  ASSERT_EQ(found.size(), GetParam().sentences);
  // Every sentence found starts where a true one does.
  for (const SpokenSentence& sentence : found) {
    bool near = false;
    for (const std::int32_t start : truth)
      near = near || std::abs(start - sentence.startMs) <= kToleranceMs;
    EXPECT_TRUE(near) << "a false start at " << sentence.startMs << " ms";
  }
  const std::vector<std::int32_t> placed = PlaceTextLines(found, lengths);
  ASSERT_EQ(placed.size(), truth.size());
  for (std::size_t i = 0; i < truth.size(); ++i) {
    EXPECT_NEAR(placed[i], truth[i], kToleranceMs) << "line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SpokenLessonTest,
    testing::Values(SpokenCase{"HalfSecondPauses", "pauses-500", 8},
                    // Every other pause is too short to end a sentence: three pairs of sentences
                    // are found as one each, and their text lines share them.
                    SpokenCase{"SomePausesTooShortToHear", "pauses-500-150", 5}),
    CaseName());

}  // namespace
}  // namespace vellumo
