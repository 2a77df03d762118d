#include "app/practice_modes.h"

namespace vellumo {

PracticeModes::PracticeModes(PracticeHost& host, FileSystem& files, PracticePorts ports,
                             ReadingWindowForm& reading, const LessonTimeline& timeline,
                             const BoardLines& lines)
    : timing(host, files, ports.timing, reading, timeline, lines),
      dictation(host, std::move(ports.dictation), reading, timeline, lines),
      shadowing(host, ports.shadowing, reading, timeline, lines),
      words(host, files, ports.words, reading, timeline, lines) {}

}  // namespace vellumo
