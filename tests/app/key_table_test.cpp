#include "app/key_table.h"

#include <gtest/gtest.h>

#include <set>

#include "app/learner_menu.h"
#include "tests/support/case_name.h"

namespace vellumo {
namespace {

constexpr Command Learner(LearnerAction action) {
  return Command{action, WindowAction::kNone};
}
constexpr Command Window(WindowAction action) {
  return Command{std::nullopt, action};
}

struct KeyCase {
  const char* name;
  KeyPress press;
  std::optional<Command> command;
};

void PrintTo(const KeyCase& row, std::ostream* out) {
  *out << row.name;
}

class CommandForKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(CommandForKeyTest, EveryFrontEndGetsTheSameAnswer) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(CommandForKey(c.press), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandForKeyTest,
    testing::Values(
        KeyCase{"Space", {Key::kSpace}, Learner(LearnerAction::kPlayPause)},
        KeyCase{"Left", {Key::kLeft}, Learner(LearnerAction::kPreviousLine)},
        KeyCase{"Right", {Key::kRight}, Learner(LearnerAction::kNextLine)},
        KeyCase{"PageDown", {Key::kPageDown}, Learner(LearnerAction::kNextPage)},
        KeyCase{"LeftInTheList", {Key::kLeft, false, false, true}, std::nullopt},
        KeyCase{"PageUpInTheSeekBar", {Key::kPageUp, false, false, true}, std::nullopt},
        KeyCase{"SpaceInTheList",
                {Key::kSpace, false, false, true},
                Learner(LearnerAction::kPlayPause)},
        KeyCase{"Letter", {Key::kS}, Learner(LearnerAction::kSentenceMode)},
        KeyCase{"LetterWithControl", {Key::kS, true}, std::nullopt},
        KeyCase{"LetterWithAlt", {Key::kS, false, true}, std::nullopt},
        KeyCase{"ControlEquals", {Key::kEquals, true}, Learner(LearnerAction::kLargerText)},
        KeyCase{"ControlPlus", {Key::kPlus, true}, Learner(LearnerAction::kLargerText)},
        KeyCase{"ControlMinus", {Key::kMinus, true}, Learner(LearnerAction::kSmallerText)},
        KeyCase{"ControlZero", {Key::kZero, true}, Learner(LearnerAction::kDefaultText)},
        KeyCase{"EqualsAlone", {Key::kEquals}, std::nullopt},
        KeyCase{"F11", {Key::kF11}, Window(WindowAction::kFullScreen)},
        KeyCase{"F1", {Key::kF1}, Window(WindowAction::kHelp)},
        KeyCase{"QuestionMark", {Key::kQuestionMark}, Window(WindowAction::kHelp)},
        KeyCase{"Brackets", {Key::kLeftBracket}, Learner(LearnerAction::kSlower)}),
    CaseName());

TEST(KeyTable, NoKeyMeansTwoThings) {
  std::set<std::pair<Key, bool>> seen;
  for (const KeyBinding& binding : KeyBindings()) {
    EXPECT_TRUE(seen.insert({binding.key, binding.control}).second)
        << static_cast<int>(binding.key);
  }
}

// The menu and the keys' panel list every command a key gives, each with the keys that give it.
TEST(KeyTable, TheMenuAndThePanelNameEveryCommandsKeys) {
  std::vector<Command> listed;
  for (const MenuEntry& entry : LearnerMenu()) {
    if (entry.text == nullptr) continue;
    listed.push_back(entry.command);
    EXPECT_FALSE(KeyLabel(entry.command).empty()) << entry.text;
  }
  for (const KeyBinding& binding : KeyBindings()) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), binding.command), listed.end())
        << static_cast<int>(binding.key);
  }
  EXPECT_EQ(KeyLabel(Window(WindowAction::kHelp)), "F1 / ?");
  EXPECT_EQ(KeyLabel(Learner(LearnerAction::kLargerText)), "Ctrl+=");
  EXPECT_EQ(KeyLabel(Learner(LearnerAction::kPreviousLine)), "←");

  const std::vector<KeyRow> rows = KeyRows();
  ASSERT_EQ(rows.size(), listed.size());
  EXPECT_EQ(rows.front().keys, "Space");
  EXPECT_EQ(rows.back().keys, "F1 / ?");
}

}  // namespace
}  // namespace vellumo
