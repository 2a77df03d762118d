#include "lessontext/page_turn.h"

#include "lessontext/gbk_scan.h"

namespace vellumo {
namespace {

// "翻" and "页" in GB18030; lesson texts are brought to that encoding before any rule runs.
constexpr std::string_view kTurn = "\xB7\xAD";
constexpr std::string_view kPage = "\xD2\xB3";
constexpr std::size_t kPageTurnTimeLength = 5;  // mm:ss

}  // namespace

std::string TextBetween(std::string_view text, std::string_view opening, std::string_view closing) {
  const std::size_t open = FindUnits(text, opening);
  if (open == kNotFound) return {};
  const std::size_t restStart = open + opening.size();
  const std::size_t close = FindUnits(text, closing, restStart);
  if (close == kNotFound) return {};
  return std::string(text.substr(restStart, close - restStart));
}

std::string PageTurnTime(std::string_view lessonText, int page) {
  if (page < kFirstMarkedPage || page > kLastMarkedPage) return {};
  const char digit = static_cast<char>('0' + page);
  const std::string opening = std::string(kTurn) + digit + '[';
  const std::string closing = std::string("]") + digit + std::string(kPage);
  std::string between = TextBetween(lessonText, opening, closing);
  if (between.size() > kPageTurnTimeLength) between.resize(kPageTurnTimeLength);
  return between;
}

}  // namespace vellumo
