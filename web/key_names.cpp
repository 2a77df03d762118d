/*
 * Turns the strings the page passes with a key press into the program's enums, keeping no state;
 * an unknown string is no error but gives nullopt for a key and kNothing for a focus.
 */
#include "web/key_names.h"

#include <utility>

#include "platform/ascii_case.h"

namespace vellumo::web {

std::optional<Key> KeyNamed(std::string_view name) {
  // The names stand for the character typed, not the place on the keyboard, so "=" and "+" need an
  // entry each.
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {" ", Key::kSpace},
      {"ArrowLeft", Key::kLeft},
      {"ArrowRight", Key::kRight},
      {"PageUp", Key::kPageUp},
      {"PageDown", Key::kPageDown},
      {"F1", Key::kF1},
      {"F2", Key::kF2},
      {"F3", Key::kF3},
      {"F4", Key::kF4},
      {"F5", Key::kF5},
      {"F6", Key::kF6},
      {"F11", Key::kF11},
      {"Enter", Key::kEnter},
      {"a", Key::kA},
      {"e", Key::kE},
      {"j", Key::kJ},
      {"k", Key::kK},
      {"l", Key::kL},
      {"p", Key::kP},
      {"r", Key::kR},
      {"s", Key::kS},
      {"t", Key::kT},
      {"v", Key::kV},
      {"w", Key::kW},
      {"y", Key::kY},
      {"z", Key::kZ},
      {"[", Key::kLeftBracket},
      {"]", Key::kRightBracket},
      {"\\", Key::kBackslash},
      {",", Key::kComma},
      {".", Key::kPeriod},
      {"?", Key::kQuestionMark},
      {"=", Key::kEquals},
      {"+", Key::kPlus},
      {"-", Key::kMinus},
      {"0", Key::kZero},
      {"Delete", Key::kDelete},
  };
  // A letter typed with Shift or Caps Lock is the same key.
  const bool letter = name.size() == 1;
  for (const auto& [named, key] : kKeys) {
    // "A" differs from "a" but matches it ignoring case, giving Key::kA; "f1" has two characters,
    // so it must match exactly and finds nothing.
    if (named == name || (letter && EqualIgnoringAsciiCase(named, name))) return key;
  }
  return std::nullopt;
}

KeyFocus KeyFocusNamed(std::string_view name) {
  if (name == "list") return KeyFocus::kList;
  if (name == "arrows") return KeyFocus::kArrows;
  if (name == "text") return KeyFocus::kText;
  // An empty name ends here too, as does another case such as "Text".
  return KeyFocus::kNothing;
}

}  // namespace vellumo::web
