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

// What a front end must have for an entry to be there: a front end without it leaves the entry
// out of its menu and its keys' panel, and the entry's keys stay the platform's own.
enum class Needs {
  kNothing,
  kRecordingSound,  // the recording decoded, and saving beside the lesson: the timing editor
  kMicrophone,      // shadowing
};

struct MenuEntry {
  const char* text;  // nullptr: a separator
  Command command;
  Needs needs = Needs::kNothing;
};

// What a front end has of the entries' needs.
struct FrontEndHas {
  bool recordingSound = true;
  bool microphone = true;
  bool Has(Needs needs) const;
  // Whether the front end has `command` (a command no entry names needs nothing).
  bool Has(const Command& command) const;
};

std::span<const MenuEntry> LearnerMenu();

// The keys' panel: one row a command, its keys and its name.
struct KeyRow {
  std::string keys;
  std::string text;
};
// The rows of the commands the front end has.
std::vector<KeyRow> KeyRows(const FrontEndHas& has = {});
// The keys' panel's rows in columns side by side, so that every row shows in a panel `height`
// high with rows `rowHeight` high: as few columns as that takes, the rows in order down each,
// the columns as even as can be.
std::vector<std::vector<KeyRow>> KeyColumns(std::vector<KeyRow> rows, int rowHeight, int height);

// The entry's text with what it stands at now ("重复本句 (3×)").
std::string MenuEntryText(const MenuEntry& entry, const Program& program);
// Ticked or not for an entry that can be on; nullopt for one that cannot. Full screen is the
// window's own business.
std::optional<bool> MenuEntryTicked(const MenuEntry& entry, const Program& program);

}  // namespace vellumo
