// The open lesson's pages: the picture of each page, the times at which the recording turns to
// pages 2 to 99, and the page the reading window shows. The page counter's caption is written from
// `ShownPage`.
#pragma once

#include <array>
#include <map>
#include <string>

#include "lessontext/page_turn.h"

namespace vellumo {

inline constexpr int kFirstPageNumber = 1;

struct LessonPages {
  // Each page's picture in the lesson's page folder, by page; a page not found here is looked for
  // as "N.jpg".
  std::map<int, std::string> PagePictures;
  // The mm:ss times at which pages 2..99 begin; empty for a page without a marker.
  std::array<std::string, kLastMarkedPage - kFirstMarkedPage + 1> PageTurnTimes;
  int ShownPage = kFirstPageNumber;

  std::string& PageTurnTime(int page) { return PageTurnTimes.at(page - kFirstMarkedPage); }
  const std::string& PageTurnTime(int page) const {
    return PageTurnTimes.at(page - kFirstMarkedPage);
  }
  // The picture name of `page` in the lesson's page folder.
  std::string PagePictureName(int page) const {
    const auto found = PagePictures.find(page);
    return found != PagePictures.end() ? found->second : std::to_string(page) + ".jpg";
  }
  // The last page that has a picture; 0 for none.
  int LastPage() const { return PagePictures.empty() ? 0 : PagePictures.rbegin()->first; }
};

}  // namespace vellumo
