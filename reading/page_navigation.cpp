#include "reading/page_navigation.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "reading/function_window_layout.h"

namespace vellumo {
namespace {

constexpr const char* kWrapToPage = "8";

// Wide enough that the page after any counter text the program wrote can be counted.
std::int64_t PageNumber(std::string_view counter) {
  std::int64_t page = 0;
  std::from_chars(counter.data(), counter.data() + counter.size(), page);
  return page;
}

// 上一页's page: from page 1 round to page 8.
std::string PageBefore(std::string_view counter) {
  return counter == function_window::kFirstPage ? kWrapToPage
                                                : std::to_string(PageNumber(counter) - 1);
}

}  // namespace

std::string CurrentPagePicturePath(const PlayWindowForm& play, std::string_view page) {
  return PagePicturePath(play.folderBox.folder(), play.lessonList.selectedText(), page);
}

void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path) {
  box.showPicture(files.ReadWholeFile(path).value_or(std::string()));
}

void ShowPagePicture(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  const std::string counter = reading.pageCounter.caption();
  ShowPictureFile(reading.pagePicture, files, CurrentPagePicturePath(play, counter));
  PreparePages(play, reading, NeighbourPages(counter));
}

std::vector<std::string> NeighbourPages(std::string_view counter) {
  return {std::to_string(PageNumber(counter) + 1), PageBefore(counter)};
}

void PreparePages(const PlayWindowForm& play, FunctionWindowForm& reading,
                  const std::vector<std::string>& pages) {
  for (const std::string& page : pages) {
    reading.pagePicture.preparePicture(CurrentPagePicturePath(play, page));
  }
}

void ShowNextPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files,
                  const OneBasedList<int>& boardIds) {
  for (const std::string& page : {std::to_string(PageNumber(reading.pageCounter.caption()) + 1),
                                  std::string(function_window::kFirstPage)}) {
    reading.pageCounter.setCaption(page);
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

void ShowPreviousPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  reading.pageCounter.setCaption(PageBefore(reading.pageCounter.caption()));
  ShowPagePicture(play, reading, files);
}

}  // namespace vellumo
