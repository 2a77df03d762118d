/*
 * Makes the practice desks from one set of ports, after an empty engine, work or data pointer has
 * taken the shared one, so a front end can name a shared service once.
 */
#include "app/practice_modes.h"

namespace vellumo {
namespace {

// Each mode's ports with the shared ones filled in where the mode's own are empty.
PracticePorts WithSharedPorts(PracticePorts ports) {
  // A mode's own port wins; with no shared one either, the field stays null.
  const auto fill = [](auto*& own, auto* shared) {
    if (own == nullptr) own = shared;
  };
  fill(ports.dictation.data, ports.data);
  fill(ports.shadowing.data, ports.data);
  fill(ports.timing.engine, ports.speech);
  fill(ports.timing.work, ports.work);
  fill(ports.shadowing.engine, ports.speech);
  fill(ports.shadowing.work, ports.work);
  fill(ports.words.engine, ports.speech);
  fill(ports.words.work, ports.work);
  return ports;
}

}  // namespace

// Members are made in the order they are declared, so `timing` exists when `words` is given it.
PracticeModes::PracticeModes(PracticeHost& host, FileSystem& files, PracticePorts given,
                             ReadingWindowForm& reading, const LessonTimeline& timeline,
                             const BoardLines& lines)
    : ports_(WithSharedPorts(std::move(given))),
      timing(host, files, ports_.timing, reading, timeline, lines),
      dictation(host, ports_.dictation, reading, timeline, lines),
      shadowing(host, ports_.shadowing, reading, timeline, lines),
      words(host, files, ports_.words, reading, timeline, lines, timing) {}

}  // namespace vellumo
