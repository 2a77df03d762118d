#include "reading/page_navigation.h"

#include "lesson/lesson_paths.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

constexpr int kWrapToPage = 8;

// 上一页's page: from page 1 round to page 8.
int PageBefore(int page) {
  return page == kFirstPageNumber ? kWrapToPage : page - 1;
}

}  // namespace

std::string CurrentPagePicturePath(const PlayWindowForm& play, int page) {
  return PagePicturePath(play.folderBox.folder(), play.lessonList.selectedText(),
                         std::to_string(page));
}

void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path) {
  box.showPicture(files.ReadWholeFile(path).value_or(std::string()));
}

void SetShownPage(LessonPages& pages, ReadingWindowForm& reading, int page) {
  pages.ShownPage = page;
  reading.pageCounter.setCaption(std::to_string(page));
}

void ShowPagePicture(const LessonPages& pages, const PlayWindowForm& play,
                     ReadingWindowForm& reading, FileSystem& files) {
  ShowPictureFile(reading.pagePicture, files, CurrentPagePicturePath(play, pages.ShownPage));
  PreparePages(play, reading, NeighbourPages(pages.ShownPage));
}

std::vector<int> NeighbourPages(int page) {
  return {page + 1, PageBefore(page)};
}

void PreparePages(const PlayWindowForm& play, ReadingWindowForm& reading,
                  const std::vector<int>& pages) {
  for (const int page : pages) {
    reading.pagePicture.preparePicture(CurrentPagePicturePath(play, page));
  }
}

void ShowNextPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                  FileSystem& files, const OneBasedList<int>& boardIds) {
  for (const int page : {pages.ShownPage + 1, kFirstPageNumber}) {
    SetShownPage(pages, reading, page);
    const std::string path = CurrentPagePicturePath(play, page);
    if (files.FileExists(path)) {
      ShowPictureFile(reading.pagePicture, files, path);
      PreparePages(play, reading, NeighbourPages(page));
      return;
    }
  }
  // No pictures at all: the lesson is read as text only.
  PlaceBoardFull(reading, boardIds);
}

void ShowPreviousPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                      FileSystem& files) {
  SetShownPage(pages, reading, PageBefore(pages.ShownPage));
  ShowPagePicture(pages, play, reading, files);
}

}  // namespace vellumo
