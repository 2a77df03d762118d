/*
 * Reads a signed millisecond offset out of a lesson text and moves times by it, in both
 * directions. The offset is subtracted when a file time is read and added back when a page-turn
 * second is written, so the two must keep opposite signs.
 */
#include "lessontext/time_offset.h"

#include <algorithm>
#include <limits>

#include "lessontext/gbk_scan.h"
#include "lessontext/page_turn.h"
#include "lessontext/subtitle_line.h"

namespace vellumo {
namespace {

constexpr std::string_view kOffsetOpener = "[offset:";
constexpr std::int32_t kMsPerSecond = 1000;

}  // namespace

std::int32_t TimeOffsetMs(std::string_view lessonText) {
  const std::size_t at = FindUnits(lessonText, kOffsetOpener);
  if (at == kNotFound) return 0;
  std::string_view rest = lessonText.substr(at + kOffsetOpener.size());
  rest = rest.substr(0, rest.find(']'));
  rest = TrimBlanks(rest);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty() || rest.size() > 9) return 0;  // beyond a day's milliseconds is no offset
  // At most nine digits get here, so the largest value, 999999999, fits in 32 bits and can be
  // negated.
  std::int32_t ms = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return 0;
    ms = ms * 10 + (c - '0');
  }
  return negative ? -ms : ms;
}

std::int32_t WithTimeOffset(std::int32_t ms, std::int32_t offsetMs) {
  // Widened first: a large time less a negative offset could overflow 32 bits.
  const std::int64_t shifted = std::int64_t{ms} - offsetMs;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(shifted, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string PageTurnTimeWithOffset(std::string_view mmss, std::int32_t offsetMs) {
  if (offsetMs == 0) return std::string(mmss);
  const std::optional<std::int32_t> ms = ParseTimeTag(mmss);
  if (!ms) return std::string(mmss);
  return ClockText(WithTimeOffset(*ms, offsetMs) / kMsPerSecond);
}

std::int32_t PageTurnSecondsInFile(std::int32_t seconds, std::int32_t offsetMs) {
  // Read back, a marker's time has the offset taken off and is cut to whole seconds: the file's
  // second must hold `seconds` plus the offset, rounded up.
  const std::int64_t fileMs = std::int64_t{seconds} * kMsPerSecond + offsetMs;
  // Adding 999 before the division rounds up: 5 s with an offset of 300 gives 5300 ms and so 6,
  // which reads back as 5700 ms, cut to 5.
  const std::int64_t fileSeconds = fileMs <= 0 ? 0 : (fileMs + kMsPerSecond - 1) / kMsPerSecond;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(fileSeconds, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vellumo
