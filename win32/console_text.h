// Text for the console the program was started from: a window program has no terminal of its own.
#pragma once

#include <string_view>

namespace vellumo::win32 {

enum class ConsoleStream { kOutput, kError };

// Writes the UTF-8 `text` to standard output or standard error: as it stands to the file or pipe
// they were redirected to, or as wide characters to the console the program was started from,
// if any, so that Chinese names show whatever the console's code page. Messages (standard error)
// go to a debugger too.
void WriteToConsole(ConsoleStream stream, std::string_view text);

}  // namespace vellumo::win32
