/*
 * Checks dictation from the score of one written line up to progress kept between sessions. Each
 * check of a line adds a try and scores the words; a line closes when it is right or its tries run
 * out, and its score is then fixed. The report sums the closed lines, and closing the last one
 * ends a round. KeptBytes carries tries, hints, time and rounds into a new Dictation, which takes
 * up only what still fits its lines.
 */
#include "practice/dictation.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Board lines 2, 4 and 6 are English; the Chinese ones between them are not written down.
std::vector<DictationLine> Lines() {
  return {{2, "Good morning."}, {4, "Where is the library?"}, {6, "It is next to the park."}};
}

// The rows agree with one rule: right words not hinted, as a percentage of the line's words plus
// any extra ones, less 20 for each try after the first, and not below 0. One extra word gives 4 of
// 5, so 80; a hint on one of four words gives 75; nothing written at the third try would be -40
// and gives 0.
TEST(Dictation, ScoresFullAtTheFirstTryAndLessForTriesHintsAndExtraWords) {
  struct Row {
    const char* name;
    const char* written;
    int tries;
    std::vector<int> hinted;
    int score;
  };
  const std::string line = "Where is the library?";
  for (const Row& row : std::vector<Row>{
           {"right", "where is the library", 1, {}, 100},
           {"second try", "where is the library", 2, {}, 80},
           {"third try", "where is the library", 3, {}, 60},
           {"one hint", "where is the library", 1, {2}, 75},
           {"two wrong words", "where was a library", 1, {}, 50},
           {"one extra word", "where is the big library", 1, {}, 80},
           {"nothing", "", 3, {}, 0},
       }) {
    EXPECT_EQ(DictationScore(CheckWords(line, row.written), row.tries, row.hinted), row.score)
        << row.name;
  }
}

TEST(Dictation, ALineIsDoneWhenRightOrAfterItsLastTry) {
  Dictation dictation(Lines(), "");
  EXPECT_EQ(dictation.NextLine(), 2);
  const Dictation::Checked right = dictation.Check(2, "good morning");
  EXPECT_TRUE(right.done);
  EXPECT_EQ(right.score, 100);
  EXPECT_EQ(dictation.NextLine(2), 4);

  // Two wrong tries leave the line open; the third reaches kTries and closes it though a word is
  // still wrong. The score comes from that last try: 75 less 40 is 35.
  EXPECT_FALSE(dictation.Check(4, "where is library").done);
  EXPECT_FALSE(dictation.Check(4, "where is a library").done);
  const Dictation::Checked last = dictation.Check(4, "where is a library");
  EXPECT_TRUE(last.done);
  EXPECT_EQ(last.tries, Dictation::kTries);
  EXPECT_EQ(last.score, 35);  // 3 of 4 words, two tries more
  // Written again once done, the line is checked but its score stands.
  EXPECT_EQ(dictation.Check(4, "where is the library").score, 35);
  EXPECT_FALSE(dictation.Check(5, "anything").done);  // not a line to write
}

TEST(Dictation, HintsCountOnceEachAndGiveTheLineUpToTheNextWord) {
  Dictation dictation(Lines(), "");
  // The hint depends on what is written so far: with nothing written it gives the first word, and
  // with "Where " it gives the line up to the second.
  EXPECT_EQ(dictation.GiveHint(4, "").written, "Where ");
  EXPECT_EQ(dictation.GiveHint(4, "").written, "Where ");  // the same word again costs nothing more
  EXPECT_EQ(dictation.GiveHint(4, "Where ").written, "Where is ");
  // All four words are right at the first try, but two were hinted, so 2 of 4 count.
  EXPECT_EQ(dictation.Check(4, "where is the library").score, 50);
  // The report counts the hinted words as the score does: not the learner's, and missed.
  const DictationReport report = dictation.Report();
  EXPECT_EQ(report.wordsRight, 2);
  EXPECT_EQ(report.words, 4);
  ASSERT_EQ(report.mostMissed.size(), 2U);
  // Both words were missed once, so the expected order is alphabetical and not that of the line.
  EXPECT_EQ(report.mostMissed[0].first, "is");
  EXPECT_EQ(report.mostMissed[1].first, "where");
}

TEST(Dictation, TheReportCountsDoneLinesWordsAndTheMostMissedWords) {
  Dictation dictation(Lines(), "");
  dictation.Spend(65'000);
  dictation.Check(2, "good morning");
  for (int i = 0; i < 3; ++i) dictation.Check(6, "it is next the park");
  const DictationReport report = dictation.Report();
  EXPECT_EQ(report.linesDone, 2);
  EXPECT_EQ(report.lines, 3);
  EXPECT_EQ(report.wordsRight, 7);
  EXPECT_EQ(report.words, 8);
  EXPECT_EQ(report.score, 72);  // 100 and 5 of 6 words at the third try (43)
  ASSERT_EQ(report.mostMissed.size(), 1U);
  EXPECT_EQ(report.mostMissed[0], (std::pair<std::string, int>{"to", 1}));
  EXPECT_EQ(report.spentMs, 65'000);
  EXPECT_TRUE(report.rounds.empty());
}

TEST(Dictation, KeptProgressResumesWhereTheLearnerStoppedAndRoundsMakeAHistory) {
  Dictation first(Lines(), "");
  first.Spend(1000);
  first.Check(2, "good morning");
  first.GiveHint(4, "");
  first.Check(4, "where is a library");
  Dictation second(Lines(), first.KeptBytes());
  EXPECT_EQ(second.NextLine(), 4);
  ASSERT_NE(second.Done(2), nullptr);
  EXPECT_EQ(*second.Done(2), *first.Done(2));
  EXPECT_EQ(second.Report().spentMs, 1000);
  // The try and the hint on line 4 were kept: one more try and it scores as the first would.
  EXPECT_EQ(second.Check(4, "where is the library").score, 55);
  const Dictation::Checked last = second.Check(6, "it is next to the park", 1'765'000'000);
  EXPECT_TRUE(last.finishedRound);
  ASSERT_EQ(second.Report().rounds.size(), 1U);
  EXPECT_EQ(second.Report().rounds[0], (DictationRound{1'765'000'000, 85, 3}));

  second.StartAgain();
  Dictation third(Lines(), second.KeptBytes());
  EXPECT_EQ(third.NextLine(), 2);
  EXPECT_EQ(third.Report().rounds, second.Report().rounds);
}

TEST(Dictation, AKeptLineWhoseWordsChangedOrDamagedBytesStartAfresh) {
  Dictation first(Lines(), "");
  first.Check(2, "good morning");
  std::vector<DictationLine> changed = Lines();
  changed[0].text = "Good afternoon.";
  // Kept progress belongs to the line's text as well as its number: with other words under number
  // 2, the line has to be written again.
  EXPECT_EQ(Dictation(changed, first.KeptBytes()).NextLine(), 2);
  // Bytes that cannot be read must neither throw nor leave a partial result: no line done, no
  // time, negative time included, and no rounds.
  for (const std::string& damaged :
       {std::string("vellumo-dictation 1\nline x y\nline 2\nspent -5\nround 1 2\n"),
        std::string("\xFF\xFE garbage"),
        std::string("vellumo-dictation 1\nline 4 0 9 9 9 a,b,-3 w")}) {
    Dictation dictation(Lines(), damaged);
    EXPECT_EQ(dictation.NextLine(), 2);
    EXPECT_EQ(dictation.Report().spentMs, 0);
    EXPECT_TRUE(dictation.Report().rounds.empty());
  }
}

}  // namespace
}  // namespace vellumo
