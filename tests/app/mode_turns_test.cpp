// The practice modes that take turns: one at a time, each line alone while one is on, and the
// learner's own sentence mode back when the last goes off.
#include "app/mode_turns.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/fake_controls.h"

namespace vellumo {
namespace {

class FakeMode : public PracticeMode {
 public:
  FakeMode(std::optional<LearnerAction> key, bool turnsOn) : key_(key), turnsOn_(turnsOn) {}
  std::optional<LearnerAction> TurnKey() const override { return key_; }
  bool On() const override { return on_; }
  bool Toggle() override {
    if (!on_ && !turnsOn_) return false;  // stays off, as a mode without its lines does
    on_ = !on_;
    return true;
  }
  void EndOfItself() { on_ = false; }

 private:
  std::optional<LearnerAction> key_;
  bool turnsOn_;
  bool on_ = false;
};

struct TurnsCase {
  std::string name;
  bool sentenceBefore;
  // 'D' and 'W' (writing, shadowing) toggle a mode, 'X' one that cannot turn on, 'S' is the
  // learner's sentence key, 'E' the shadowing mode ending of itself.
  std::string presses;
  std::string on;  // the modes on after, as letters
  bool sentence;
  bool learnerSentence;
  bool lastGaveWay;  // the last toggle ended every mode, so playback goes on
};

class ModeTurnsTest : public testing::TestWithParam<TurnsCase> {};

TEST_P(ModeTurnsTest, OneAtATimeAndTheLearnersSentenceModeComesBack) {
  const TurnsCase& row = GetParam();
  FakeTimer timer{0};
  LinePractice practice{timer};
  practice.SetSentence(row.sentenceBefore);
  FakeMode dictation{LearnerAction::kDictation, true};
  FakeMode shadowing{LearnerAction::kShadowing, true};
  FakeMode refusing{LearnerAction::kShadowing, false};
  FakeMode editor{std::nullopt, true};  // not one that takes turns: never turned off by them
  editor.Toggle();
  const std::array<PracticeMode*, 4> modes{&editor, &dictation, &shadowing, &refusing};
  ModeTurns turns{practice, modes};

  bool gaveWay = false;
  for (char press : row.presses) {
    if (press == 'D') gaveWay = turns.Toggle(dictation);
    if (press == 'W') gaveWay = turns.Toggle(shadowing);
    if (press == 'X') gaveWay = turns.Toggle(refusing);
    if (press == 'S') practice.ToggleSentence();
    if (press == 'E') {
      shadowing.EndOfItself();
      turns.Ended();
    }
  }
  std::string on;
  if (dictation.On()) on += 'D';
  if (shadowing.On()) on += 'W';
  EXPECT_EQ(on, row.on);
  EXPECT_TRUE(editor.On());
  EXPECT_EQ(practice.SentenceOn(), row.sentence);
  EXPECT_EQ(turns.LearnerSentence(), row.learnerSentence);
  EXPECT_EQ(gaveWay, row.lastGaveWay);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ModeTurnsTest,
    testing::Values(
        TurnsCase{"OnForcesSentenceMode", false, "D", "D", true, false, false},
        TurnsCase{"OffGivesTheLearnersOffBack", false, "DD", "", false, false, true},
        TurnsCase{"OffGivesTheLearnersOnBack", true, "DD", "", true, true, true},
        TurnsCase{"TheOtherGivesWay", false, "DW", "W", true, false, false},
        TurnsCase{"SwitchingKeepsTheFirstSetting", false, "DWW", "", false, false, true},
        TurnsCase{"SentenceKeyWhileOnIsForgotten", false, "DSD", "", false, false, true},
        TurnsCase{"OneThatStaysOffGivesItBack", false, "X", "", false, false, false},
        TurnsCase{"OneThatStaysOffAfterAnother", false, "DX", "", false, false, true},
        TurnsCase{"EndingOfItselfGivesItBack", false, "WE", "", false, false, false},
        TurnsCase{"SentenceOnAfterwardsIsTheLearners", false, "DDS", "", true, true, true}),
    CaseName{});

}  // namespace
}  // namespace vellumo
