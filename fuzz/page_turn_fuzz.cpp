// Page-turn markers in any text: a page's time is at most five bytes and stands right after the
// page's opening marker, with the closing marker after it.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<int> marked = vellumo::MarkedPages(text);
  for (int page = 0; page <= 100; ++page) {
    const std::string time = vellumo::PageTurnTime(text, page);
    if (time.empty()) continue;
    Require(page >= vellumo::kFirstMarkedPage && page <= vellumo::kLastMarkedPage);
    Require(std::find(marked.begin(), marked.end(), page) != marked.end());
    Require(time.size() <= 5);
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
