// The browser's key names (KeyboardEvent.key) for the program's keys.
#pragma once

#include <optional>
#include <string_view>

#include "app/key_table.h"

namespace vellumo::web {

// The program's key for the key the browser names `name`; letters in either case.
std::optional<Key> KeyNamed(std::string_view name);
// What the page says its focused element keeps of the keys: "list", "arrows", "text", or
// anything else for nothing.
KeyFocus KeyFocusNamed(std::string_view name);

}  // namespace vellumo::web
