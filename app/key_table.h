// The program's keys: one table from a neutral key to what it does, the same in every front end.
// A front end only translates its own key codes into these keys (a short table of its own) and
// carries out what comes back; the menu and the keys' panel take their key labels from here.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "practice/learner_action.h"

namespace vellumo {

// The keys the program answers to, whatever the keyboard or toolkit.
enum class Key {
  kSpace,
  kComma,
  kPeriod,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF11,
  kEnter,
  kA,
  kE,
  kJ,
  kK,
  kL,
  kP,
  kR,
  kS,
  kT,
  kV,
  kW,
  kY,
  kZ,
  kLeftBracket,
  kRightBracket,
  kBackslash,
  kQuestionMark,
  kEquals,
  kPlus,
  kMinus,
  kZero,
  kDelete,
};

// What a window does itself, beside the learner's actions.
enum class WindowAction { kNone, kFullScreen, kHelp };

// What a key or a menu entry asks for: a learner's action, or the window's own.
struct Command {
  std::optional<LearnerAction> learner;
  WindowAction window = WindowAction::kNone;

  friend bool operator==(const Command&, const Command&) = default;
};

constexpr Command LearnerCommand(LearnerAction action) {
  return Command{action, WindowAction::kNone};
}
constexpr Command WindowCommand(WindowAction action) {
  return Command{std::nullopt, action};
}

// What the focused unit keeps of the keys for itself, when not pressed with Ctrl.
enum class KeyFocus {
  kNothing,
  kArrows,  // the arrows and page keys, as a seek bar does
  kList,    // those, and the characters typed to find an entry (type-ahead), as a list does
  kText,    // every key but the function keys, as a box text is written in does
};

struct KeyPress {
  Key key;
  bool control = false;
  bool alt = false;  // Alt, or the system's own key (Meta, Windows): the keys are the system's then
  KeyFocus focus = KeyFocus::kNothing;
};

struct KeyBinding {
  Key key;
  bool control;
  Command command;
  bool labelled = true;  // named in the menu and the panel; false for a second key of a command
};

std::span<const KeyBinding> KeyBindings();

// What `press` asks for, or nullopt when it is not the program's: the key then goes on to the
// focused unit.
std::optional<Command> CommandForKey(const KeyPress& press);

// How the keys of `command` read in the menu and the keys' panel ("F1 / ?"); empty for none.
std::string KeyLabel(const Command& command);

}  // namespace vellumo
