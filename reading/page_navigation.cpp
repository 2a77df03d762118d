#include "reading/page_navigation.h"

#include <optional>

#include "lesson/lesson_paths.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

constexpr int kWrapToPage = 8;

// The seconds of a clock text "mm:ss", or nullopt for a text that is none.
std::optional<std::int32_t> ClockSeconds(std::string_view clock) {
  const std::size_t colon = clock.find(':');
  if (colon == 0 || colon == std::string_view::npos || clock.size() - colon != 3) {
    return std::nullopt;
  }
  std::int32_t minutes = 0;
  for (const char digit : clock.substr(0, colon)) {
    if (digit < '0' || digit > '9' || minutes > 100000) return std::nullopt;
    minutes = minutes * 10 + (digit - '0');
  }
  const char tens = clock[colon + 1];
  const char ones = clock[colon + 2];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
  return minutes * 60 + (tens - '0') * 10 + (ones - '0');
}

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
  // Given to the box to read and decode where it can, the page is kept by its path: turned to
  // again, or prepared as a neighbour later, it is not read and decoded a second time.
  if (box.showPreparedPicture(path)) return;
  box.preparePicture(path);
  if (box.showPreparedPicture(path)) return;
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

void ShowPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
              FileSystem& files, int page, std::string_view cover) {
  SetShownPage(pages, reading, page);
  const std::string path = CurrentPagePicturePath(play, page);
  if (page == kFirstPageNumber && !files.FileExists(path)) {
    reading.pagePicture.showPicture(std::string(cover));
  } else {
    ShowPictureFile(reading.pagePicture, files, path);
  }
  PreparePages(play, reading, NeighbourPages(page));
}

int PageOfMoment(const LessonPages& pages, std::int32_t seconds) {
  int page = kFirstPageNumber;
  std::int32_t latest = -1;
  for (int marked = kFirstMarkedPage; marked <= kLastMarkedPage; ++marked) {
    const std::optional<std::int32_t> at = ClockSeconds(pages.PageTurnTime(marked));
    if (at && *at <= seconds && *at >= latest) {
      latest = *at;
      page = marked;
    }
  }
  return page;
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
