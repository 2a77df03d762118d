// The learner's settings file on Windows keeps every name, whatever the system's code page.
#include "win32/settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/learner_settings.h"

namespace vellumo::win32 {
namespace {

std::wstring TemporaryPath() {
  // GetTempPathW ends the folder with a backslash, so the file name can follow it directly.
  wchar_t folder[MAX_PATH]{};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"vellumo-settings-test.ini";
}

TEST(SettingsFile, ChineseNamesComeBackAsTheyWereWritten) {
  const std::wstring path = TemporaryPath();
  // A file left by a run that stopped early would otherwise mix its values into this one.
  DeleteFileW(path.c_str());
  Remembered values;
  values.folder = "D:\\课本";
  values.lesson = "第二课.mp3";
  values.positionSeconds = 41.5;
  {
    // The writing object is gone before the path is opened again, so the values read below come
    // through a second SettingsFile.
    SettingsFile file(path);
    LearnerSettings(file).Write(values);
  }
  SettingsFile again(path);
  LearnerSettings settings(again);
  EXPECT_EQ(settings.Problem(), "");
  const RememberedRead read = settings.Read();
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.values.folder, values.folder);
  EXPECT_EQ(read.values.lesson, values.lesson);
  EXPECT_EQ(read.values.positionSeconds, 41.5);
  DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace vellumo::win32
