// The open lesson's pages: the times at which the recording turns to pages 2 to 8, and the page
// the reading window shows. The page counter's caption is written from `ShownPage`.
#pragma once

#include <array>
#include <string>

#include "lessontext/page_turn.h"

namespace vellumo {

inline constexpr int kFirstPageNumber = 1;

struct LessonPages {
  // The mm:ss times at which pages 2..8 begin; empty for a page without a marker.
  std::array<std::string, kLastMarkedPage - kFirstMarkedPage + 1> PageTurnTimes;
  int ShownPage = kFirstPageNumber;

  std::string& PageTurnTime(int page) { return PageTurnTimes.at(page - kFirstMarkedPage); }
  const std::string& PageTurnTime(int page) const {
    return PageTurnTimes.at(page - kFirstMarkedPage);
  }
};

}  // namespace vellumo
