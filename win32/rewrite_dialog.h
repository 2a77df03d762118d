// A small modal dialog with a box of several lines to write in, OK and Cancel: made from a
// template in memory, so that the program needs no dialog resource.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vellumo::win32 {

// `text` (its lines broken by "\r\n") as the learner leaves it in the box, under `prompt`; nullopt
// when they cancel.
std::optional<std::wstring> AskForLines(HWND owner, const std::wstring& title,
                                        const std::wstring& prompt, const std::wstring& text);

}  // namespace vellumo::win32
