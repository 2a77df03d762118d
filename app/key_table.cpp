#include "app/key_table.h"

#include <algorithm>
#include <array>

namespace vellumo {
namespace {

constexpr Command Learner(LearnerAction action) {
  return Command{action, WindowAction::kNone};
}

constexpr Command Window(WindowAction action) {
  return Command{std::nullopt, action};
}

constexpr std::array kBindings{
    KeyBinding{Key::kSpace, false, Learner(LearnerAction::kPlayPause)},
    KeyBinding{Key::kLeft, false, Learner(LearnerAction::kPreviousLine)},
    KeyBinding{Key::kRight, false, Learner(LearnerAction::kNextLine)},
    KeyBinding{Key::kR, false, Learner(LearnerAction::kReplayLine)},
    KeyBinding{Key::kS, false, Learner(LearnerAction::kSentenceMode)},
    KeyBinding{Key::kL, false, Learner(LearnerAction::kRepeatLine)},
    KeyBinding{Key::kA, false, Learner(LearnerAction::kMarkRange)},
    KeyBinding{Key::kLeftBracket, false, Learner(LearnerAction::kSlower)},
    KeyBinding{Key::kRightBracket, false, Learner(LearnerAction::kFaster)},
    KeyBinding{Key::kBackslash, false, Learner(LearnerAction::kNormalSpeed)},
    KeyBinding{Key::kT, false, Learner(LearnerAction::kLanguages)},
    KeyBinding{Key::kEquals, true, Learner(LearnerAction::kLargerText)},
    KeyBinding{Key::kPlus, true, Learner(LearnerAction::kLargerText), false},
    KeyBinding{Key::kMinus, true, Learner(LearnerAction::kSmallerText)},
    KeyBinding{Key::kZero, true, Learner(LearnerAction::kDefaultText)},
    KeyBinding{Key::kPageUp, false, Learner(LearnerAction::kPreviousPage)},
    KeyBinding{Key::kPageDown, false, Learner(LearnerAction::kNextPage)},
    KeyBinding{Key::kF11, false, Window(WindowAction::kFullScreen)},
    KeyBinding{Key::kF1, false, Window(WindowAction::kHelp)},
    KeyBinding{Key::kQuestionMark, false, Window(WindowAction::kHelp)},
};

bool IsArrowOrPageKey(Key key) {
  return key == Key::kLeft || key == Key::kRight || key == Key::kPageUp || key == Key::kPageDown;
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::kSpace:
      return "Space";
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
    case Key::kF11:
      return "F11";
    case Key::kA:
      return "A";
    case Key::kL:
      return "L";
    case Key::kR:
      return "R";
    case Key::kS:
      return "S";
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

std::span<const KeyBinding> KeyBindings() {
  return kBindings;
}

std::optional<Command> CommandForKey(const KeyPress& press) {
  if (press.alt) return std::nullopt;
  if (press.focusKeepsArrows && !press.control && IsArrowOrPageKey(press.key)) return std::nullopt;
  const auto* found = std::find_if(kBindings.begin(), kBindings.end(), [&](const KeyBinding& b) {
    return b.key == press.key && b.control == press.control;
  });
  if (found == kBindings.end()) return std::nullopt;
  return found->command;
}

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
