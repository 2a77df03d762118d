// How the host names files. The core's path texts and names are bytes: the file system's own bytes
// on POSIX, UTF-8 on Windows (whose names are UTF-16).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vellumo {

std::filesystem::path HostPathFromBytes(std::string_view bytes);
std::string BytesFromHostPath(const std::filesystem::path& path);

// Where a path text starts: the root it names ("/" on POSIX; "D:\" for "D:…" on Windows), or an
// empty path for a relative one; `rest` is what follows the root.
std::filesystem::path RootOfPathText(std::string_view text, std::string_view& rest);

// Hidden entries are not listed: names starting with "." on POSIX, the hidden attribute on
// Windows.
bool IsHiddenEntry(const std::filesystem::directory_entry& entry);

// Writes `bytes` to a new file at `path` and makes sure they are on the disk before it returns;
// false, with the file removed, when any of it fails. `error` says why.
bool WriteNewFileDurably(const std::filesystem::path& path, std::string_view bytes,
                         std::error_code& error);

}  // namespace vellumo
