#include "lessontext/page_turn.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "lessontext/gbk_scan.h"

namespace vellumo {
namespace {

// "翻" and "页" in GB18030; lesson texts are brought to that encoding before any rule runs.
constexpr std::string_view kTurn = "\xB7\xAD";
constexpr std::string_view kPage = "\xD2\xB3";
constexpr std::size_t kPageTurnTimeLength = 5;  // mm:ss
// The most minutes, and the most digits of them, a clock text has: 32-bit whole seconds are at most
// 35791394 minutes.
constexpr std::int64_t kMostMinutes = std::numeric_limits<std::int32_t>::max() / 60;
constexpr std::size_t kMostMinuteDigits = 8;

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

namespace {

std::string Opening(int page) {
  return std::string(kTurn) + std::to_string(page) + '[';
}
std::string Closing(int page) {
  return "]" + std::to_string(page) + std::string(kPage);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The page-turn time at the start of what stands between a page's markers. Minutes from 100 on
// (three or more digits, the first not 0), ":" and two digits of seconds are kept whole, as the
// play clock writes them ("100:05" of "100:05.50"); anything else is cut to its first five bytes,
// mm:ss below 100 minutes ("02:10" of "02:10.50").
std::string_view TimeAtStart(std::string_view between) {
  std::size_t digits = 0;
  while (digits < between.size() && digits <= kMostMinuteDigits && IsDigit(between[digits])) {
    ++digits;
  }
  const bool hundredMinutesOrMore = digits >= 3 && digits <= kMostMinuteDigits &&
                                    between.front() != '0' && between.size() >= digits + 3 &&
                                    between[digits] == ':' && IsDigit(between[digits + 1]) &&
                                    IsDigit(between[digits + 2]);
  return between.substr(0, hundredMinutesOrMore ? digits + 3 : kPageTurnTimeLength);
}

}  // namespace

std::string PageTurnTime(std::string_view lessonText, int page) {
  if (page < kFirstMarkedPage || page > kLastMarkedPage) return {};
  // Only the time is copied: not what may be megabytes between the markers.
  return std::string(TimeAtStart(ViewBetween(lessonText, Opening(page), Closing(page))));
}

std::string PageTurnMarker(int page, std::int32_t seconds) {
  return std::string(kTurn) + std::to_string(page) + '[' + ClockText(std::max(0, seconds)) +
         Closing(page);
}

bool HoldsPageTurn(std::string_view text, int page) {
  const std::string opening = Opening(page);
  const std::size_t open = FindUnits(text, opening);
  return open != kNotFound && FindUnits(text, Closing(page), open + opening.size()) != kNotFound;
}

bool RemovePageTurns(std::string& text, int page) {
  const std::string opening = Opening(page);
  const std::string closing = Closing(page);
  bool removed = false;
  for (std::size_t open = FindUnits(text, opening); open != kNotFound;
       open = FindUnits(text, opening, open)) {
    const std::size_t close = FindUnits(text, closing, open + opening.size());
    if (close == kNotFound) break;
    text.erase(open, close + closing.size() - open);
    removed = true;
  }
  return removed;
}

namespace {

// The marked page whose "翻" is at `turn`, and where its "[" is; 0 for no marker.
int MarkerAt(std::string_view text, std::size_t turn, std::size_t& bracket) {
  std::size_t at = turn + kTurn.size();
  // "翻02[" marks no page.
  if (at >= text.size() || text[at] < '1' || text[at] > '9') return 0;
  if (!IsUnitBoundary(text, turn)) return 0;
  int page = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && page <= kLastMarkedPage; ++at) {
    page = page * 10 + (text[at] - '0');
  }
  if (at >= text.size() || text[at] != '[' || page < kFirstMarkedPage || page > kLastMarkedPage) {
    return 0;
  }
  bracket = at;
  return page;
}

// The seconds of "mm:ss]" at `at`, and where its "]" is; nullopt for anything else.
std::optional<std::int32_t> ClockAt(std::string_view text, std::size_t at, std::size_t& close) {
  close = text.find(']', at);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view clock = text.substr(at, close - at);
  const std::size_t colon = clock.find(':');
  if (colon == std::string_view::npos || colon == 0 || clock.size() - colon != 3) {
    return std::nullopt;
  }
  std::int64_t minutes = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!IsDigit(clock[i])) return std::nullopt;
    minutes = minutes * 10 + (clock[i] - '0');
    if (minutes > kMostMinutes) return std::nullopt;
  }
  const char tens = clock[colon + 1];
  const char units = clock[colon + 2];
  if (tens < '0' || tens > '5' || !IsDigit(units)) return std::nullopt;
  const std::int64_t seconds = minutes * 60 + (tens - '0') * 10 + (units - '0');
  if (seconds > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(seconds);
}

}  // namespace

void MovePageTurns(std::string& text, std::int32_t deltaSeconds) {
  if (deltaSeconds == 0) return;
  for (std::size_t turn = text.find(kTurn); turn != std::string::npos;
       turn = text.find(kTurn, turn + 1)) {
    std::size_t bracket = 0;
    std::size_t close = 0;
    if (MarkerAt(text, turn, bracket) == 0) continue;
    const std::optional<std::int32_t> seconds = ClockAt(text, bracket + 1, close);
    if (!seconds) continue;
    const std::int64_t moved = std::int64_t{*seconds} + deltaSeconds;
    text.replace(bracket + 1, close - bracket - 1,
                 ClockText(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                     moved, 0, std::numeric_limits<std::int32_t>::max()))));
  }
}

std::vector<int> MarkedPages(std::string_view lessonText) {
  std::vector<bool> marked(kLastMarkedPage + 1, false);
  // Only a "翻" right before a page number is checked for standing on a character boundary: most
  // of its bytes' finds in Chinese text are the halves of two other characters.
  for (std::size_t turn = lessonText.find(kTurn); turn != std::string_view::npos;
       turn = lessonText.find(kTurn, turn + 1)) {
    std::size_t bracket = 0;
    if (const int page = MarkerAt(lessonText, turn, bracket)) {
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
