// A lesson text's "[offset:N]" tag, as LRC tools write it: N milliseconds by which every time of
// the file comes sooner (N > 0) or later (N < 0), for a text timed against a slightly different
// recording.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumo {

// The offset the text's first "[offset:" tag gives; 0 when it has none, or when the tag does not
// hold a whole number of milliseconds.
std::int32_t TimeOffsetMs(std::string_view lessonText);

// A time of the file, in milliseconds, with the offset applied; never before the recording's start.
std::int32_t WithTimeOffset(std::int32_t ms, std::int32_t offsetMs);

// A page-turn time ("mm:ss") with the offset applied, in the same form; as it stands when the
// offset is 0 or the time does not read as minutes and seconds.
std::string PageTurnTimeWithOffset(std::string_view mmss, std::int32_t offsetMs);
// The whole seconds a page-turn marker of the file is written with so that, the offset taken off
// as above, it reads back as `seconds` of the recording: the earliest such second.
std::int32_t PageTurnSecondsInFile(std::int32_t seconds, std::int32_t offsetMs);

}  // namespace vellumo
