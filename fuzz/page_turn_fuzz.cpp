// Page-turn markers in any text: a page's time is at most five bytes, or from 100 minutes on the
// minutes, ":" and two digits of seconds, and stands right after the page's opening marker, with
// the closing marker after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lessontext/gbk_scan.h"
#include "lessontext/page_turn.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "100:05" and on: three to eight digits of minutes, the first not 0, ":", two digits.
bool IsClockFromHundredMinutes(const std::string& time) {
  const std::size_t colon = time.find(':');
  if (colon == std::string::npos || colon < 3 || colon > 8 || time.size() != colon + 3) {
    return false;
  }
  if (time[0] == '0') return false;
  return std::all_of(time.begin(), time.begin() + static_cast<std::ptrdiff_t>(colon), IsDigit) &&
         IsDigit(time[colon + 1]) && IsDigit(time[colon + 2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<int> marked = vellumo::MarkedPages(text);
  for (int page = 0; page <= 100; ++page) {
    const std::string time = vellumo::PageTurnTime(text, page);
    if (time.empty()) continue;
    Require(page >= vellumo::kFirstMarkedPage && page <= vellumo::kLastMarkedPage);
    Require(std::find(marked.begin(), marked.end(), page) != marked.end());
    Require(time.size() <= 5 || IsClockFromHundredMinutes(time));
    const std::string number = std::to_string(page);
    const std::string opening = "\xB7\xAD" + number + "[";  // 翻N[
    const std::size_t at = vellumo::FindUnits(text, opening + time);
    Require(at != vellumo::kNotFound);
    Require(vellumo::FindUnits(text, "]" + number + "\xD2\xB3", at) != vellumo::kNotFound);  // ]N页
  }
  // A page found marked has its opening marker.
  for (const int page : marked) {
    Require(page >= vellumo::kFirstMarkedPage && page <= vellumo::kLastMarkedPage);
    Require(vellumo::FindUnits(text, "\xB7\xAD" + std::to_string(page) + "[") !=
            vellumo::kNotFound);
  }
  return 0;
}
