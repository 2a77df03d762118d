#include "reading/page_navigation.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "lesson/lesson_paths.h"
#include "lesson/page_pictures.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

// 上一页 on page 1 goes round to page 8, or to the last page when a book has more.
constexpr int kWrapToPage = 8;

// The seconds of a clock text "mm:ss", minutes of any number of digits ("100:05" is 6005), or
// nullopt for a text that is none or lies beyond what 32-bit whole seconds hold.
std::optional<std::int32_t> ClockSeconds(std::string_view clock) {
  const std::size_t colon = clock.find(':');
  if (colon == 0 || colon == std::string_view::npos || clock.size() - colon != 3) {
    return std::nullopt;
  }
  constexpr std::int64_t kMostSeconds = std::numeric_limits<std::int32_t>::max();
  std::int64_t minutes = 0;
  for (const char digit : clock.substr(0, colon)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    minutes = minutes * 10 + (digit - '0');
    if (minutes > kMostSeconds / 60) return std::nullopt;
  }
  const char tens = clock[colon + 1];
  const char ones = clock[colon + 2];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
  const std::int64_t seconds = minutes * 60 + (tens - '0') * 10 + (ones - '0');
  if (seconds > kMostSeconds) return std::nullopt;
  return static_cast<std::int32_t>(seconds);
}

// 上一页's page: from page 1 round to page 8 or the last page.
int PageBefore(const LessonPages& pages, int page) {
  return page == kFirstPageNumber ? std::max(kWrapToPage, pages.LastPage()) : page - 1;
}

}  // namespace

std::string CurrentPagePicturePath(const LessonPages& pages, const PlayWindowForm& play, int page) {
  return PagePicturePath(play.folderBox.folder(), play.lessonList.selectedText(),
                         pages.PagePictureName(page));
}

void FindPagePictures(LessonPages& pages, const PlayWindowForm& play, FileSystem& files) {
  std::vector<std::string> names;
  const std::unique_ptr<FileSearch> search =
      files.StartSearch(PageFolderPattern(play.folderBox.folder(), play.lessonList.selectedText()));
  for (std::string name = search->NextName(); !name.empty(); name = search->NextName()) {
    names.push_back(std::move(name));
  }
  pages.PagePictures = PagePictureNames(names);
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
  ShowPictureFile(reading.pagePicture, files, CurrentPagePicturePath(pages, play, pages.ShownPage));
  PreparePages(pages, play, reading, NeighbourPages(pages, pages.ShownPage));
}

void ShowPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
              FileSystem& files, int page, std::string_view cover) {
  SetShownPage(pages, reading, page);
  const std::string path = CurrentPagePicturePath(pages, play, page);
  if (page == kFirstPageNumber && !files.FileExists(path)) {
    reading.pagePicture.showPicture(std::string(cover));
  } else {
    ShowPictureFile(reading.pagePicture, files, path);
  }
  PreparePages(pages, play, reading, NeighbourPages(pages, page));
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

std::vector<int> NeighbourPages(const LessonPages& pages, int page) {
  return {page + 1, PageBefore(pages, page)};
}

void PreparePages(const LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                  const std::vector<int>& prepared) {
  for (const int page : prepared) {
    reading.pagePicture.preparePicture(CurrentPagePicturePath(pages, play, page));
  }
}

void ShowNextPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                  FileSystem& files, const OneBasedList<int>& boardIds) {
  for (const int page : {pages.ShownPage + 1, kFirstPageNumber}) {
    SetShownPage(pages, reading, page);
    const std::string path = CurrentPagePicturePath(pages, play, page);
    if (files.FileExists(path)) {
      ShowPictureFile(reading.pagePicture, files, path);
      PreparePages(pages, play, reading, NeighbourPages(pages, page));
      return;
    }
  }
  // No pictures at all: the lesson is read as text only.
  PlaceBoardFull(reading, boardIds);
}

void ShowPreviousPage(LessonPages& pages, const PlayWindowForm& play, ReadingWindowForm& reading,
                      FileSystem& files) {
  SetShownPage(pages, reading, PageBefore(pages, pages.ShownPage));
  ShowPagePicture(pages, play, reading, files);
}

}  // namespace vellumo
