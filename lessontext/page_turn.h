// Page-turn markers: the time at which page N begins stands between "翻N[" and "]N页".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

inline constexpr int kFirstMarkedPage = 2;
inline constexpr int kLastMarkedPage = 99;

// Whole seconds as mm:ss, the form page turns are marked in and the play clock shows, minutes
// growing past two digits: 65 gives 01:05, 6000 gives 100:00.
std::string ClockText(std::int32_t seconds);

// The bytes between the first `opening` and the first `closing` after it; empty when either is
// missing. Both markers are matched on character boundaries only.
std::string TextBetween(std::string_view text, std::string_view opening, std::string_view closing);

// The page-turn time (mm:ss) of `page` in a whole lesson text, from the start of what stands
// between the page's markers: the first five bytes, or from 100 minutes on the minutes, ":" and
// two digits of seconds ("100:05" of "100:05.50"), as `ClockText` writes them. Empty when the page
// has no complete marker or lies outside 2..99.
std::string PageTurnTime(std::string_view lessonText, int page);

// `text` (GB18030) with the time of every page-turn marker in it moved by `deltaSeconds`, never
// before 00:00: the markers of a line whose time moves move with it.
void MovePageTurns(std::string& text, std::int32_t deltaSeconds);

// The marker that turns to `page` at `seconds` into the recording: "翻N[mm:ss]N页" (GB18030).
std::string PageTurnMarker(int page, std::int32_t seconds);

// Whether `text` (GB18030) holds the whole marker of `page`, its opening and closing both.
bool HoldsPageTurn(std::string_view text, int page);

// `text` without the whole markers of `page` in it (opening to closing); whether any went.
bool RemovePageTurns(std::string& text, int page);

// The pages 2..99 whose opening marker "翻N[" stands in a lesson text, in ascending order: found in
// one pass, so a long text is not searched once for every page a book may have.
std::vector<int> MarkedPages(std::string_view lessonText);

}  // namespace vellumo
