/*
 * Checks the keys from both sides: which command a key press gives, and how the menu and the keys'
 * panel name the keys for a command. The parameter cases send single presses through
 * CommandForKey, where the held modifiers and the focused control can change the answer. The later
 * tests hold whole tables against each other, so a binding without a menu entry, or an entry
 * without a key, fails here.
 */
#include "app/key_table.h"

#include <gtest/gtest.h>

#include <set>

#include "app/learner_menu.h"
#include "tests/support/case_name.h"

namespace vellumo {
namespace {

struct KeyCase {
  const char* name;
  KeyPress press;
  // Empty when the press gives no command.
  std::optional<Command> command;
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// raw bytes.
void PrintTo(const KeyCase& row, std::ostream* out) {
  *out << row.name;
}

class CommandForKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(CommandForKeyTest, EveryFrontEndGetsTheSameAnswer) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(CommandForKey(c.press), c.command);
}

// Each press lists key, control, alt and focus, and what is left out keeps its default. A list
// keeps arrows, letters and figures to itself, the seek bar keeps arrows and paging keys but lets
// letters through, and a text box keeps letters. Space, F5 and Ctrl+S still work from a list.
// Control selects another binding rather than being ignored: S is sentence mode, Ctrl+S saves, and
// Ctrl+L gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandForKeyTest,
    testing::Values(
        KeyCase{"Space", {Key::kSpace}, LearnerCommand(LearnerAction::kPlayPause)},
        KeyCase{"Left", {Key::kLeft}, LearnerCommand(LearnerAction::kPreviousLine)},
        KeyCase{"Right", {Key::kRight}, LearnerCommand(LearnerAction::kNextLine)},
        KeyCase{"PageDown", {Key::kPageDown}, LearnerCommand(LearnerAction::kNextPage)},
        KeyCase{"LeftInTheList", {Key::kLeft, false, false, KeyFocus::kList}, std::nullopt},
        KeyCase{
            "PageUpInTheSeekBar", {Key::kPageUp, false, false, KeyFocus::kArrows}, std::nullopt},
        KeyCase{"SpaceInTheList",
                {Key::kSpace, false, false, KeyFocus::kList},
                LearnerCommand(LearnerAction::kPlayPause)},
        // Typed into a list, letters find an entry: "tl" is no languages key nor repeat.
        KeyCase{"LetterInTheList", {Key::kT, false, false, KeyFocus::kList}, std::nullopt},
        KeyCase{"FigureInTheList", {Key::kZero, false, false, KeyFocus::kList}, std::nullopt},
        KeyCase{"LetterInTheSeekBar",
                {Key::kT, false, false, KeyFocus::kArrows},
                LearnerCommand(LearnerAction::kLanguages)},
        KeyCase{"F5InTheList",
                {Key::kF5, false, false, KeyFocus::kList},
                LearnerCommand(LearnerAction::kShadowing)},
        KeyCase{"ControlLetterInTheList",
                {Key::kS, true, false, KeyFocus::kList},
                LearnerCommand(LearnerAction::kSaveLessonText)},
        KeyCase{"LetterInTheTextBox", {Key::kS, false, false, KeyFocus::kText}, std::nullopt},
        KeyCase{"Letter", {Key::kS}, LearnerCommand(LearnerAction::kSentenceMode)},
        KeyCase{
            "LetterWithControl", {Key::kS, true}, LearnerCommand(LearnerAction::kSaveLessonText)},
        KeyCase{"LetterWithControlNotBound", {Key::kL, true}, std::nullopt},
        KeyCase{"LetterWithAlt", {Key::kS, false, true}, std::nullopt},
        KeyCase{"ControlEquals", {Key::kEquals, true}, LearnerCommand(LearnerAction::kLargerText)},
        KeyCase{"ControlPlus", {Key::kPlus, true}, LearnerCommand(LearnerAction::kLargerText)},
        KeyCase{"ControlMinus", {Key::kMinus, true}, LearnerCommand(LearnerAction::kSmallerText)},
        KeyCase{"ControlZero", {Key::kZero, true}, LearnerCommand(LearnerAction::kDefaultText)},
        KeyCase{"EqualsAlone", {Key::kEquals}, std::nullopt},
        KeyCase{"F11", {Key::kF11}, WindowCommand(WindowAction::kFullScreen)},
        KeyCase{"F1", {Key::kF1}, WindowCommand(WindowAction::kHelp)},
        KeyCase{"QuestionMark", {Key::kQuestionMark}, WindowCommand(WindowAction::kHelp)},
        KeyCase{"Brackets", {Key::kLeftBracket}, LearnerCommand(LearnerAction::kSlower)}),
    CaseName());

// The keys' panel's rows go on in another column where the panel ends, in order, evenly.
TEST(KeyTable, ThePanelsRowsFillAsFewColumnsAsTheHeightAllows) {
  std::vector<KeyRow> rows;
  for (int i = 0; i < 7; ++i) rows.push_back({std::to_string(i), ""});
  struct Row {
    int height;
    std::vector<std::size_t> sizes;
  };
  // Rows are 10 high. A height of 70 holds all seven; 69 holds six, so two columns are needed and
  // they share as 4 and 3, not 6 and 1. A height of 30 gives three columns of at most 3. Where not
  // even one row fits, as with 5 or 0, each column still takes one, so no key is dropped.
  for (const Row& row : {Row{700, {7}}, Row{70, {7}}, Row{69, {4, 3}}, Row{30, {3, 3, 1}},
                         Row{5, {1, 1, 1, 1, 1, 1, 1}}, Row{0, {1, 1, 1, 1, 1, 1, 1}}}) {
    const std::vector<std::vector<KeyRow>> columns = KeyColumns(rows, 10, row.height);
    std::vector<std::size_t> sizes;
    std::string order;
    for (const std::vector<KeyRow>& column : columns) {
      sizes.push_back(column.size());
      for (const KeyRow& key : column) order += key.keys;
    }
    EXPECT_EQ(sizes, row.sizes) << row.height;
    // The joined names show that no row is lost, doubled or moved when the columns are split.
    EXPECT_EQ(order, "0123456");
  }
}

TEST(KeyTable, NoKeyMeansTwoThings) {
  std::set<std::pair<Key, bool>> seen;
  for (const KeyBinding& binding : KeyBindings()) {
    // insert reports false for a pair already there. Control is part of the pair, so a key may be
    // bound once with it and once without.
    EXPECT_TRUE(seen.insert({binding.key, binding.control}).second)
        << static_cast<int>(binding.key);
  }
}

// The menu and the keys' panel list every command a key gives, each with the keys that give it.
TEST(KeyTable, TheMenuAndThePanelNameEveryCommandsKeys) {
  std::vector<Command> listed;
  for (const MenuEntry& entry : LearnerMenu()) {
    // An entry with null text is skipped before its command is read, and it does not count towards
    // the panel's rows.
    if (entry.text == nullptr) continue;
    listed.push_back(entry.command);
    EXPECT_FALSE(KeyLabel(entry.command).empty()) << entry.text;
  }
  for (const KeyBinding& binding : KeyBindings()) {
    // The other direction: a key bound to a command that the menu lacks would be unknown to the
    // learner.
    EXPECT_NE(std::find(listed.begin(), listed.end(), binding.command), listed.end())
        << static_cast<int>(binding.key);
  }
  EXPECT_EQ(KeyLabel(WindowCommand(WindowAction::kHelp)), "F1 / ?");
  // Ctrl and plus gives this command too, but the label names only the equals key, whereas help
  // above shows both of its keys.
  EXPECT_EQ(KeyLabel(LearnerCommand(LearnerAction::kLargerText)), "Ctrl+=");
  EXPECT_EQ(KeyLabel(LearnerCommand(LearnerAction::kPreviousLine)), "←");

  const std::vector<KeyRow> rows = KeyRows();
  // One row for each listed command. Ending the test on a mismatch also keeps front and back from
  // being called on an empty list.
  ASSERT_EQ(rows.size(), listed.size());
  EXPECT_EQ(rows.front().keys, "Space");
  EXPECT_EQ(rows.back().keys, "F1 / ?");
}

}  // namespace
}  // namespace vellumo
