#include <windows.h>

#include "platform/host_path.h"
#include "platform/wide_text.h"

namespace vellumo {
namespace fs = std::filesystem;

fs::path HostPathFromBytes(std::string_view bytes) {
  return fs::path(WideFromUtf8(bytes));
}

std::string BytesFromHostPath(const fs::path& path) {
  return Utf8FromWide(path.native());
}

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
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace vellumo
