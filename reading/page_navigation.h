// Pages: the counter in pageCounter, the picture of the page it names, and turning pages by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/play_window_form.h"
#include "platform/file_system.h"
#include "platform/one_based_list.h"
#include "playback/lesson_paths.h"
#include "reading/function_window_form.h"

namespace vellumo {

// The page picture path for `page`, from the folder and the list entry as they are now.
std::string CurrentPagePicturePath(const PlayWindowForm& play, std::string_view page);

// Gives the picture box the bytes of the file at `path`; a missing file empties the box.
void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path);

void ShowPagePicture(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files);

// The pages a reader may turn to from `counter` by hand: the one after and the one before (from
// page 1, page 8, as 上一页 goes round).
std::vector<std::string> NeighbourPages(std::string_view counter);

// Has the pictures of `pages` decoded ahead of time, so that turning to one only swaps it in.
void PreparePages(const PlayWindowForm& play, FunctionWindowForm& reading,
                  const std::vector<std::string>& pages);

// 下一页: the next page while its picture exists, else page 1, else the text-only board.
void ShowNextPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files,
                  const OneBasedList<int>& boardIds);

// 上一页: the page before, from page 1 round to page 8.
void ShowPreviousPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files);

}  // namespace vellumo
