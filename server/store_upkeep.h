// The class store's health and its copies, for the school's IT: checked before it is served,
// copied while it is served, put back from a copy while the server is stopped.
#pragma once

#include <filesystem>
#include <string>

namespace vellumo::server {

inline constexpr const char* kStoreFileName = "class.sqlite3";

// StoreError when `dataFolder` holds no store: a mistyped folder is not given a new, empty one.
void CheckStoreIsThere(const std::filesystem::path& dataFolder);

// Why the store in `dataFolder` cannot be served, said plainly with what to do: it cannot be
// written, or it is damaged. "" when it can be served, or when there is none yet (the server
// makes one).
std::string StoreProblem(const std::filesystem::path& dataFolder);

// A consistent copy of the store in `dataFolder` into `file`, while the server runs, checked
// whole; what the copy holds, in a line. StoreError when the folder holds no store or the copy
// is not whole.
std::string BackUpStore(const std::filesystem::path& dataFolder, const std::string& file);

// The store in `dataFolder` replaced by the copy `file` (as --backup makes it), its write-ahead
// log with it, while no server serves the folder; the store put back is checked to hold what the
// copy holds, which it says in a line. StoreError when a server runs, `file` is not a whole class
// store, or the store put back does not match it.
std::string RestoreStore(const std::filesystem::path& dataFolder, const std::string& file);

}  // namespace vellumo::server
