#include "win32/settings_file.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/wide_text.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kSection[] = L"Vellumo";
constexpr wchar_t kMark[] = L"version";  // every file we write holds it

}  // namespace

SettingsFile::SettingsFile() {
  wchar_t* appData = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
    const std::wstring folder = std::wstring(appData) + L"\\Vellumo";
    CreateDirectoryW(folder.c_str(), nullptr);
    path_ = folder + L"\\vellumo.ini";
  }
  CoTaskMemFree(appData);
  if (path_.empty() || GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (!Read(Utf8FromWide(kMark))) {
    problem_ = "Vellumo: the settings file " + Utf8FromWide(path_) +
               " is damaged or unreadable; starting with the defaults";
    forgotten_ = true;
  }
}

std::optional<std::string> SettingsFile::Read(std::string_view key) const {
  if (forgotten_ || path_.empty()) return std::nullopt;
  constexpr wchar_t kAbsent[] = L"\x1F";  // no value of ours is this
  wchar_t value[4096]{};
  GetPrivateProfileStringW(kSection, WideFromUtf8(key).c_str(), kAbsent, value, 4096,
                           path_.c_str());
  if (std::wstring_view(value) == kAbsent) return std::nullopt;
  return Utf8FromWide(value);
}

void SettingsFile::Write(std::string_view key, std::string_view value) {
  if (path_.empty()) return;
  if (forgotten_) {  // written afresh: what was there is not kept
    DeleteFileW(path_.c_str());
    forgotten_ = false;
  }
  WritePrivateProfileStringW(kSection, kMark, L"1", path_.c_str());
  WritePrivateProfileStringW(kSection, WideFromUtf8(key).c_str(), WideFromUtf8(value).c_str(),
                             path_.c_str());
}

}  // namespace vellumo::win32
