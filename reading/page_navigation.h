// Pages: the page the reading window shows (its counter written from it), the picture of that
// page, and turning pages by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_pages.h"
#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"
#include "platform/file_system.h"
#include "platform/one_based_list.h"

namespace vellumo {

// The page picture path for `page`, from the folder and the list entry as they are now.
std::string CurrentPagePicturePath(const LessonPages& pages, const PlayWindowForm& play, int page);

// Looks in the page folder of the lesson selected for the picture of each page.
void FindPagePictures(LessonPages& pages, const PlayWindowForm& play, FileSystem& files);

// Shows the picture file at `path`: prepared by the box when it can read files itself, else from
// the bytes read here; a missing file empties the box.
void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path);

// Makes `page` the page shown, and the counter says so; the picture stays as it is.
void SetShownPage(LessonPages& pages, ReadingWindowForm& reading, int page);

// Shows the picture of the page shown.
void ShowPagePicture(const LessonPages& pages, const PlayWindowForm& play,
                     ReadingWindowForm& reading, FileSystem& files);

// Shows `page`: the counter says it, its picture shows (for page 1 without one, `cover`), and the
// pages around it are prepared.
void ShowPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
              FileSystem& files, int page, std::string_view cover);

// The page of the moment `seconds` into the recording: the page whose marked time is the latest at
// or before it (of two with one time, the later page, as the clock turns them); page 1 before the
// first.
int PageOfMoment(const LessonPages& pages, std::int32_t seconds);

// The pages a reader may turn to from `page` by hand: the one after and the one before (from
// page 1, page 8 or the last page, as 上一页 goes round).
std::vector<int> NeighbourPages(const LessonPages& pages, int page);

// Has the pictures of `prepared` decoded ahead of time, so that turning to one only swaps it in.
void PreparePages(const LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                  const std::vector<int>& prepared);

// 下一页: the next page while its picture exists, else page 1, else the text-only board.
void ShowNextPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                  FileSystem& files, const OneBasedList<int>& boardIds);

// 上一页: the page before, from page 1 round to page 8 or the last page.
void ShowPreviousPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                      FileSystem& files);

}  // namespace vellumo
