/*
 * Converts path text between UTF-8 and native wide form, splits off a path's root, tests the
 * hidden attribute and writes new files through to disk. The conversions put U+FFFD for ill-formed
 * sequences, so only well-formed text survives a round trip. No state is kept between calls.
 */
#include <windows.h>

#include "platform/host_path.h"
#include "platform/wide_text.h"

#include <algorithm>

namespace vellumo {
namespace fs = std::filesystem;

fs::path HostPathFromBytes(std::string_view bytes) {
  return fs::path(WideFromUtf8(bytes));
}

std::string BytesFromHostPath(const fs::path& path) {
  return Utf8FromWide(path.native());
}

// "C:\a" gives root "C:\" and rest "\a"; "\a" gives root "\" with its separator still in rest; "a"
// gives an empty root.
fs::path RootOfPathText(std::string_view text, std::string_view& rest) {
  const bool drive = text.size() >= 2 && text[1] == ':' &&
                     ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (drive) {
    // Always the drive's root: "D:Book1" would be relative to that drive's current folder.
    rest = text.substr(2);
    return fs::path(std::wstring{static_cast<wchar_t>(text[0]), L':', L'\\'});
  }
  rest = text;
  return !text.empty() && (text.front() == '/' || text.front() == '\\') ? fs::path(L"\\")
                                                                        : fs::path();
}

bool IsHiddenEntry(const fs::directory_entry& entry) {
  const DWORD attributes = GetFileAttributesW(entry.path().c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a failed query would
  // count as hidden.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace vellumo

namespace vellumo {

bool WriteNewFileDurably(const fs::path& path, std::string_view bytes, std::error_code& error) {
  // CREATE_NEW fails on an existing file, so the deletion below never touches one that was already
  // there.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error.assign(static_cast<int>(GetLastError()), std::system_category());
    return false;
  }
  std::size_t written = 0;
  bool ok = true;
  while (ok && written < bytes.size()) {
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 30));
    ok = WriteFile(file, bytes.data() + written, chunk, &n, nullptr) != 0 && n > 0;
    written += n;
  }
  ok = ok && FlushFileBuffers(file) != 0;
  // Read before CloseHandle, which may overwrite the last error.
  if (!ok) error.assign(static_cast<int>(GetLastError()), std::system_category());
  // CloseHandle stands first so that it also runs after a failed write.
  ok = CloseHandle(file) != 0 && ok;
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

}  // namespace vellumo
