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
  return PagePicturePath(play.目录框1.folder(), play.列表框1.selectedText(), page);
}

void ShowPictureFile(PictureBox& box, FileSystem& files, std::string_view path) {
  box.showPicture(files.ReadWholeFile(path).value_or(std::string()));
}

void ShowPagePicture(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  ShowPictureFile(reading.图片框1, files,
                  CurrentPagePicturePath(play, reading.透明标签3.caption()));
}

void ShowNextPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files,
                  const OneBasedList<int>& boardIds) {
  for (const std::string& page : {std::to_string(PageNumber(reading.透明标签3.caption()) + 1),
                                  std::string(function_window::kFirstPage)}) {
    reading.透明标签3.setCaption(page);
    const std::string path = CurrentPagePicturePath(play, page);
    if (files.FileExists(path)) {
      ShowPictureFile(reading.图片框1, files, path);
      return;
    }
  }
  // No pictures at all: the lesson is read as text only.
  PlaceBoardFull(reading, boardIds);
}

void ShowPreviousPage(const PlayWindowForm& play, FunctionWindowForm& reading, FileSystem& files) {
  const std::string counter = reading.透明标签3.caption();
  const std::string page = counter == function_window::kFirstPage
                               ? kWrapToPage
                               : std::to_string(PageNumber(counter) - 1);
  reading.透明标签3.setCaption(page);
  ShowPagePicture(play, reading, files);
}

}  // namespace vellumo
