// Every command with its keys, in the order a front end's menu and the keys' panel list them, and
// how each entry reads and whether it is ticked as the program stands: one list for every front
// end.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/key_table.h"
#include "app/program.h"

namespace vellumo {

struct MenuEntry {
  const char* text;  // nullptr: a separator
  Command command;
};

std::span<const MenuEntry> LearnerMenu();

// The keys' panel: one row a command, its keys and its name.
struct KeyRow {
  std::string keys;
  std::string text;
};
// `has` leaves out the commands a front end does not have; none lists them all.
std::vector<KeyRow> KeyRows(const std::function<bool(const Command&)>& has = nullptr);

// The entry's text with what it stands at now ("重复本句 (3×)").
std::string MenuEntryText(const MenuEntry& entry, const Program& program);
// Ticked or not for an entry that can be on; nullopt for one that cannot. Full screen is the
// window's own business.
std::optional<bool> MenuEntryTicked(const MenuEntry& entry, const Program& program);

}  // namespace vellumo
