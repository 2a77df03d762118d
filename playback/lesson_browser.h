// Browsing for lessons: a drive's root in the folder box, and the folder's recordings in the list.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/file_system.h"

namespace vellumo {

// A drive letter's root is the letter and ":\"; a drive given as a mount path is its own root.
std::string DriveRoot(std::string_view drive);

void ShowDriveRoot(const DriveBox& drives, FolderBox& folders);

// Fills the lesson list with the names of the current folder's recordings, in search order.
void ListLessons(const FolderBox& folders, ListBox& lessons, FileSystem& files);

}  // namespace vellumo
