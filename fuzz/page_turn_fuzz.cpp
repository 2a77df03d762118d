// Page-turn markers in any text: a page's time is at most five bytes and stands right after the
// page's opening marker, with the closing marker after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lessontext/gbk_scan.h"
#include "lessontext/page_turn.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int page = 0; page <= 10; ++page) {
    const std::string time = vellumo::PageTurnTime(text, page);
    if (time.empty()) continue;
    Require(page >= vellumo::kFirstMarkedPage && page <= vellumo::kLastMarkedPage);
    Require(time.size() <= 5);
    const std::string digit(1, static_cast<char>('0' + page));
    const std::string opening = "\xB7\xAD" + digit + "[";  // 翻N[
    const std::size_t at = vellumo::FindUnits(text, opening + time);
    Require(at != vellumo::kNotFound);
    Require(vellumo::FindUnits(text, "]" + digit + "\xD2\xB3", at) != vellumo::kNotFound);  // ]N页
  }
  return 0;
}
