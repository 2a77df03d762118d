/*
 * Passes the chosen drive to the folder box as a folder, and fills the lesson list from a search
 * of the folder that box holds.
 */
#include "playback/lesson_browser.h"

#include "lesson/lesson_paths.h"

namespace vellumo {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string DriveRoot(std::string_view drive) {
  if (drive.size() == 1 && IsAsciiLetter(drive[0])) return std::string(drive) + ":\\";
  return std::string(drive);
}

void ShowDriveRoot(const DriveBox& drives, FolderBox& folders) {
  folders.setFolder(DriveRoot(drives.drive()));
}

void ListLessons(const FolderBox& folders, ListBox& lessons, FileSystem& files) {
  lessons.clear();
  const std::unique_ptr<FileSearch> search = files.StartSearch(folders.folder() + "\\*");
  // An empty name marks the end of the search. The pattern does not select recordings, so each
  // name is tested.
  for (std::string name = search->NextName(); !name.empty(); name = search->NextName()) {
    if (IsRecordingName(name)) lessons.addItem(name);
  }
}

}  // namespace vellumo
