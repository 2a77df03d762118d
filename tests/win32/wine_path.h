// A path of this host as a program under wine names it.
#pragma once

#include <string>
#include <string_view>

namespace vellumo::test {

// Absolute host paths are on wine's drive Z:, with the Windows separator.
inline std::wstring WindowsPath(std::string_view path) {
  std::wstring wide(path.begin(), path.end());
  if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
  for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
  return wide;
}

}  // namespace vellumo::test
