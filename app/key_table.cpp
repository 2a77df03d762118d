/*
 * Decides what a key press means from a single table, and reads the same table backwards to name
 * the keys of a command. A press passes three gates in turn: Alt hands it to the system, the
 * focused unit may keep it, and then the table is searched for the key together with the state of
 * Ctrl. Nothing here changes at run time, so the answer depends on the press alone.
 */
#include "app/key_table.h"

#include <algorithm>
#include <array>

namespace vellumo {
namespace {

// A key and its Ctrl state together pick a row, and the first match wins, so a second row with the
// same pair would never be reached. Order also matters among the rows of one command: KeyLabel
// joins them as they stand here, which is why R comes before Ctrl+R. Ctrl with plus works like
// Ctrl with equals but is left out of the labels by its last field.
constexpr std::array kBindings{
    KeyBinding{Key::kSpace, false, LearnerCommand(LearnerAction::kPlayPause)},
    KeyBinding{Key::kLeft, false, LearnerCommand(LearnerAction::kPreviousLine)},
    KeyBinding{Key::kRight, false, LearnerCommand(LearnerAction::kNextLine)},
    KeyBinding{Key::kR, false, LearnerCommand(LearnerAction::kReplayLine)},
    KeyBinding{Key::kR, true, LearnerCommand(LearnerAction::kReplayLine)},
    KeyBinding{Key::kS, false, LearnerCommand(LearnerAction::kSentenceMode)},
    KeyBinding{Key::kL, false, LearnerCommand(LearnerAction::kRepeatLine)},
    KeyBinding{Key::kA, false, LearnerCommand(LearnerAction::kMarkRange)},
    KeyBinding{Key::kLeftBracket, false, LearnerCommand(LearnerAction::kSlower)},
    KeyBinding{Key::kRightBracket, false, LearnerCommand(LearnerAction::kFaster)},
    KeyBinding{Key::kBackslash, false, LearnerCommand(LearnerAction::kNormalSpeed)},
    KeyBinding{Key::kT, false, LearnerCommand(LearnerAction::kLanguages)},
    KeyBinding{Key::kEquals, true, LearnerCommand(LearnerAction::kLargerText)},
    KeyBinding{Key::kPlus, true, LearnerCommand(LearnerAction::kLargerText), false},
    KeyBinding{Key::kMinus, true, LearnerCommand(LearnerAction::kSmallerText)},
    KeyBinding{Key::kZero, true, LearnerCommand(LearnerAction::kDefaultText)},
    KeyBinding{Key::kW, false, LearnerCommand(LearnerAction::kFitLongLines)},
    KeyBinding{Key::kE, true, LearnerCommand(LearnerAction::kTextEncoding)},
    KeyBinding{Key::kF2, false, LearnerCommand(LearnerAction::kTimingEditor)},
    KeyBinding{Key::kF3, false, LearnerCommand(LearnerAction::kAutomaticLines)},
    KeyBinding{Key::kEnter, false, LearnerCommand(LearnerAction::kStampLine)},
    KeyBinding{Key::kLeft, true, LearnerCommand(LearnerAction::kNudgeEarlier)},
    KeyBinding{Key::kRight, true, LearnerCommand(LearnerAction::kNudgeLater)},
    KeyBinding{Key::kK, true, LearnerCommand(LearnerAction::kSplitLine)},
    KeyBinding{Key::kJ, true, LearnerCommand(LearnerAction::kJoinLines)},
    KeyBinding{Key::kLeftBracket, true, LearnerCommand(LearnerAction::kShiftEarlier)},
    KeyBinding{Key::kRightBracket, true, LearnerCommand(LearnerAction::kShiftLater)},
    KeyBinding{Key::kZ, true, LearnerCommand(LearnerAction::kUndo)},
    KeyBinding{Key::kY, true, LearnerCommand(LearnerAction::kRedo)},
    KeyBinding{Key::kV, true, LearnerCommand(LearnerAction::kPasteText)},
    KeyBinding{Key::kEnter, true, LearnerCommand(LearnerAction::kEditWords)},
    KeyBinding{Key::kP, true, LearnerCommand(LearnerAction::kTurnPageHere)},
    KeyBinding{Key::kS, true, LearnerCommand(LearnerAction::kSaveLessonText)},
    KeyBinding{Key::kF4, false, LearnerCommand(LearnerAction::kDictation)},
    KeyBinding{Key::kF6, false, LearnerCommand(LearnerAction::kDictationReport)},
    KeyBinding{Key::kF5, false, LearnerCommand(LearnerAction::kShadowing)},
    KeyBinding{Key::kP, false, LearnerCommand(LearnerAction::kPlayTake)},
    KeyBinding{Key::kDelete, true, LearnerCommand(LearnerAction::kRemoveTakes)},
    KeyBinding{Key::kComma, false, LearnerCommand(LearnerAction::kPreviousWord)},
    KeyBinding{Key::kPeriod, false, LearnerCommand(LearnerAction::kNextWord)},
    KeyBinding{Key::kPageUp, false, LearnerCommand(LearnerAction::kPreviousPage)},
    KeyBinding{Key::kPageDown, false, LearnerCommand(LearnerAction::kNextPage)},
    KeyBinding{Key::kF11, false, WindowCommand(WindowAction::kFullScreen)},
    KeyBinding{Key::kF1, false, WindowCommand(WindowAction::kHelp)},
    KeyBinding{Key::kQuestionMark, false, WindowCommand(WindowAction::kHelp)},
};

// A function key added to Key belongs here too. Left out, it would count as a typed character, and
// a focused list or text box would keep it from its command.
bool IsFunctionKey(Key key) {
  return key == Key::kF1 || key == Key::kF2 || key == Key::kF3 || key == Key::kF4 ||
         key == Key::kF5 || key == Key::kF6 || key == Key::kF11;
}

// Shared by the arrows and list kinds of focus, so a seek bar and a list give up the same movement
// keys.
bool IsArrowOrPageKey(Key key) {
  return key == Key::kLeft || key == Key::kRight || key == Key::kPageUp || key == Key::kPageDown;
}

// A key that types a character into a list's search: a letter, a figure or a sign, not Space
// (which plays and pauses from a list too) and not Enter or Delete.
bool TypesCharacter(Key key) {
  // Worked out by exclusion: a key newly added to Key counts as typed until it is ruled out here,
  // and a focused list then keeps it.
  return !IsFunctionKey(key) && !IsArrowOrPageKey(key) && key != Key::kSpace &&
         key != Key::kEnter && key != Key::kDelete;
}

// Whether the focused unit keeps `press` for itself.
bool FocusKeeps(const KeyPress& press) {
  // With Ctrl the focus is not asked at all, so Ctrl+R replays the line even while the learner is
  // writing in a text box, where a plain R is a letter.
  if (press.control) return false;
  switch (press.focus) {
    case KeyFocus::kNothing:
      return false;
    case KeyFocus::kArrows:
      return IsArrowOrPageKey(press.key);
    case KeyFocus::kList:
      return IsArrowOrPageKey(press.key) || TypesCharacter(press.key);
    case KeyFocus::kText:
      // Space, Enter and the arrows stay with the box as well; F4, for one, still gets through to
      // the table.
      return !IsFunctionKey(press.key);
  }
  return false;
}

// The names are UTF-8 and some take several bytes: the arrows, and the minus, which is the
// mathematical sign and not the ASCII hyphen. The switch has no default, so a compiler that checks
// enum switches can point out a key without a name; the empty string after it is for a value
// outside the enum.
const char* KeyName(Key key) {
  switch (key) {
    case Key::kSpace:
      return "Space";
    case Key::kComma:
      return ",";
    case Key::kPeriod:
      return ".";
    case Key::kLeft:
      return "←";
    case Key::kRight:
      return "→";
    case Key::kPageUp:
      return "PgUp";
    case Key::kPageDown:
      return "PgDn";
    case Key::kF1:
      return "F1";
    case Key::kF2:
      return "F2";
    case Key::kF3:
      return "F3";
    case Key::kF4:
      return "F4";
    case Key::kF5:
      return "F5";
    case Key::kF6:
      return "F6";
    case Key::kP:
      return "P";
    case Key::kDelete:
      return "Delete";
    case Key::kF11:
      return "F11";
    case Key::kEnter:
      return "Enter";
    case Key::kJ:
      return "J";
    case Key::kK:
      return "K";
    case Key::kV:
      return "V";
    case Key::kW:
      return "W";
    case Key::kY:
      return "Y";
    case Key::kZ:
      return "Z";
    case Key::kA:
      return "A";
    case Key::kL:
      return "L";
    case Key::kR:
      return "R";
    case Key::kS:
      return "S";
    case Key::kE:
      return "E";
    case Key::kT:
      return "T";
    case Key::kLeftBracket:
      return "[";
    case Key::kRightBracket:
      return "]";
    case Key::kBackslash:
      return "\\";
    case Key::kQuestionMark:
      return "?";
    case Key::kEquals:
      return "=";
    case Key::kPlus:
      return "+";
    case Key::kMinus:
      return "−";
    case Key::kZero:
      return "0";
  }
  return "";
}

}  // namespace

// The span looks into a constant table with static lifetime, so callers may hold on to it.
std::span<const KeyBinding> KeyBindings() {
  return kBindings;
}

std::optional<Command> CommandForKey(const KeyPress& press) {
  // Tested before the table, because the rows know nothing of Alt: otherwise Alt+F4 would match
  // the F4 row and turn on dictation.
  if (press.alt) return std::nullopt;
  if (FocusKeeps(press)) return std::nullopt;
  // Ctrl has to agree exactly, which lets S switch sentence mode while Ctrl+S saves the lesson
  // text. Ctrl+F4 has no row, so it finds nothing and goes on to the focused unit.
  const auto* found = std::find_if(kBindings.begin(), kBindings.end(), [&](const KeyBinding& b) {
    return b.key == press.key && b.control == press.control;
  });
  if (found == kBindings.end()) return std::nullopt;
  return found->command;
}

// Goes through the whole table, since a command may have several rows. Replaying a line gives "R /
// Ctrl+R", larger text gives "Ctrl+=" because its plus row is not labelled, and a command without
// a row gives an empty string.
std::string KeyLabel(const Command& command) {
  std::string label;
  for (const KeyBinding& binding : kBindings) {
    if (!binding.labelled || binding.command != command) continue;
    if (!label.empty()) label += " / ";
    if (binding.control) label += "Ctrl+";
    label += KeyName(binding.key);
  }
  return label;
}

}  // namespace vellumo
