/*
 * Keeps settings as key and value pairs in one section of an INI file, through the Windows profile
 * functions. The constructor settles the path once and the other methods work on it, opening the
 * file anew for each call. If no folder can be found the path stays empty: reads then give
 * nullopt, and writes and clearing do nothing.
 */
#include "win32/settings_file.h"

#include <windows.h>

#include <shlobj.h>

#include <utility>

#include "platform/wide_text.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kSection[] = L"Vellumo";

}  // namespace

SettingsFile::SettingsFile(std::wstring path) : path_(std::move(path)) {
  if (!path_.empty()) return;
  wchar_t* appData = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
    const std::wstring folder = std::wstring(appData) + L"\\Vellumo";
    CreateDirectoryW(folder.c_str(), nullptr);
    path_ = folder + L"\\vellumo.ini";
  }
  // The buffer is to be freed whether or not the call succeeded; freeing null does nothing.
  CoTaskMemFree(appData);
}

std::string SettingsFile::Where() const {
  return Utf8FromWide(path_);
}

bool SettingsFile::Exists() const {
  return !path_.empty() && GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SettingsFile::IsReadable() const {
  const DWORD attributes = GetFileAttributesW(path_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  // Attributes do not tell whether this user may read the file, so it is opened to find out.
  // Sharing for writing keeps another program's open write handle from failing the test by itself.
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::optional<std::string> SettingsFile::Read(std::string_view key) const {
  if (path_.empty()) return std::nullopt;
  // As the default it tells a missing key, which gives nullopt, from a key stored with an empty
  // value, which gives an empty string.
  constexpr wchar_t kAbsent[] = L"\x1F";  // no value of ours is this
  wchar_t value[4096]{};
  GetPrivateProfileStringW(kSection, WideFromUtf8(key).c_str(), kAbsent, value, 4096,
                           path_.c_str());
  if (std::wstring_view(value) == kAbsent) return std::nullopt;
  return Utf8FromWide(value);
}

void SettingsFile::Write(std::string_view key, std::string_view value) {
  if (path_.empty()) return;
  // A new file gets the mark first: the profile functions then write it as UTF-16; without it
  // they write the ANSI code page, and a name it lacks comes back as question marks.
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_NEW fails on a file that exists, so earlier settings are left alone and the mark goes
  // in once.
  if (file != INVALID_HANDLE_VALUE) {
    constexpr unsigned char kMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file, kMark, sizeof kMark, &written, nullptr);
    // The handle shares nothing, so it must be closed before the profile function opens the same
    // file.
    CloseHandle(file);
  }
  WritePrivateProfileStringW(kSection, WideFromUtf8(key).c_str(), WideFromUtf8(value).c_str(),
                             path_.c_str());
}

void SettingsFile::Clear() {
  if (!path_.empty()) DeleteFileW(path_.c_str());
}

}  // namespace vellumo::win32
