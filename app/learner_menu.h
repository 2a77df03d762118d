// Every learner action with its key, in the order a front end's menu and help list them, and how
// each entry reads and whether it is ticked as the program stands: one list for every front end.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/program.h"

namespace vellumo {

struct MenuEntry {
  enum class Own { kNone, kFullScreen, kHelp };  // the window's own actions, not the program's

  const char* text;  // nullptr: a separator
  const char* key;
  std::optional<LearnerAction> action;
  Own own = Own::kNone;
};

std::span<const MenuEntry> LearnerMenu();

// The entry's text with what it stands at now ("重复本句 (3×)").
std::string MenuEntryText(const MenuEntry& entry, const Program& program);
// Ticked or not for an entry that can be on; nullopt for one that cannot. Full screen is the
// window's own business.
std::optional<bool> MenuEntryTicked(const MenuEntry& entry, const Program& program);

}  // namespace vellumo
