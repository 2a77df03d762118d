#include "lessontext/page_turn.h"

#include "lessontext/gbk_scan.h"

namespace vellumo {
namespace {

// "翻" and "页" in GB18030; lesson texts are brought to that encoding before any rule runs.
constexpr std::string_view kTurn = "\xB7\xAD";
constexpr std::string_view kPage = "\xD2\xB3";
constexpr std::size_t kPageTurnTimeLength = 5;  // mm:ss

std::string TwoDigitsAtLeast(std::int32_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string ClockText(std::int32_t seconds) {
  return TwoDigitsAtLeast(seconds / 60) + ":" + TwoDigitsAtLeast(seconds % 60);
}

namespace {

std::string_view ViewBetween(std::string_view text, std::string_view opening,
                             std::string_view closing) {
  const std::size_t open = FindUnits(text, opening);
  if (open == kNotFound) return {};
  const std::size_t restStart = open + opening.size();
  const std::size_t close = FindUnits(text, closing, restStart);
  if (close == kNotFound) return {};
  return text.substr(restStart, close - restStart);
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view opening, std::string_view closing) {
  return std::string(ViewBetween(text, opening, closing));
}

std::string PageTurnTime(std::string_view lessonText, int page) {
  if (page < kFirstMarkedPage || page > kLastMarkedPage) return {};
  const std::string number = std::to_string(page);
  const std::string opening = std::string(kTurn) + number + '[';
  const std::string closing = "]" + number + std::string(kPage);
  // Only the first five bytes are kept: no copy of what may be megabytes between the markers.
  return std::string(ViewBetween(lessonText, opening, closing).substr(0, kPageTurnTimeLength));
}

std::vector<int> MarkedPages(std::string_view lessonText) {
  std::vector<bool> marked(kLastMarkedPage + 1, false);
  // Only a "翻" right before a page number is checked for standing on a character boundary: most
  // of its bytes' finds in Chinese text are the halves of two other characters.
  for (std::size_t turn = lessonText.find(kTurn); turn != std::string_view::npos;
       turn = lessonText.find(kTurn, turn + 1)) {
    std::size_t at = turn + kTurn.size();
    // "翻02[" marks no page.
    if (at >= lessonText.size() || lessonText[at] < '1' || lessonText[at] > '9') continue;
    if (!IsUnitBoundary(lessonText, turn)) continue;
    int page = 0;
    for (; at < lessonText.size() && lessonText[at] >= '0' && lessonText[at] <= '9' &&
           page <= kLastMarkedPage;
         ++at) {
      page = page * 10 + (lessonText[at] - '0');
    }
    if (at < lessonText.size() && lessonText[at] == '[' && page >= kFirstMarkedPage &&
        page <= kLastMarkedPage) {
      marked[static_cast<std::size_t>(page)] = true;
    }
  }
  std::vector<int> pages;
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    if (marked[static_cast<std::size_t>(page)]) pages.push_back(page);
  }
  return pages;
}

}  // namespace vellumo
