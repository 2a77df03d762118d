#include "reading/page_navigation.h"

#include <charconv>
#include <cstdint>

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

}  // namespace

std::string CurrentPagePicturePath(const PlayWindowForm& play, std::string_view page) {
  return PagePicturePath(play.folderBox.folder(), play.lessonList.selectedText(), page);
}

void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path) {
  box.showPicture(files.ReadWholeFile(path).value_or(std::string()));
}

void ShowPagePicture(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  ShowPictureFile(reading.pagePicture, files,
                  CurrentPagePicturePath(play, reading.pageCounter.caption()));
}

void ShowNextPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files,
                  const OneBasedList<int>& boardIds) {
  for (const std::string& page : {std::to_string(PageNumber(reading.pageCounter.caption()) + 1),
                                  std::string(function_window::kFirstPage)}) {
    reading.pageCounter.setCaption(page);
    const std::string path = CurrentPagePicturePath(play, page);
    if (files.FileExists(path)) {
      ShowPictureFile(reading.pagePicture, files, path);
      return;
    }
  }
  // No pictures at all: the lesson is read as text only.
  PlaceBoardFull(reading, boardIds);
}

void ShowPreviousPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  const std::string counter = reading.pageCounter.caption();
  const std::string page = counter == function_window::kFirstPage
                               ? kWrapToPage
                               : std::to_string(PageNumber(counter) - 1);
  reading.pageCounter.setCaption(page);
  ShowPagePicture(play, reading, files);
}

}  // namespace vellumo
