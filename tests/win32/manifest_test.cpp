// Vellumo.exe carries its manifest: the standard controls in the system's visual style, and each
// monitor's own dots per inch.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/wine_path.h"

namespace {

TEST(Manifest, AsksForCommonControlsSixAndEachMonitorsDpi) {
  HMODULE program = LoadLibraryExW(vellumo::test::WindowsPath(VELLUMO_EXE).c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
  const std::string manifest(bytes, SizeofResource(program, found));
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
  FreeLibrary(program);
}

}  // namespace
