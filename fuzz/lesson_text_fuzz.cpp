// Any file bytes as a lesson text: decoded, split into lines and each line parsed. A timed line's
// text is never empty and never starts or ends with a blank; each line is parsed from a copy of its
// own, so a read outside it is caught. The same text is read as subtitle cues too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_decoding.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/subtitle_cues.h"
#include "lessontext/subtitle_line.h"

namespace {

bool IsHeaderLine(std::string_view line) {
  for (std::string_view opener : {"[ti:", "[ar:", "[al:", "[by:"}) {
    if (vellumo::ContainsUnits(line, opener)) return true;
  }
  return false;
}

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text =
      vellumo::DecodeLessonText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string_view line : vellumo::SplitLessonLines(text)) {
    const std::string ownLine(line);
    const std::optional<vellumo::SubtitleLine> parsed = vellumo::ParseSubtitleLine(ownLine);
    if (!parsed || IsHeaderLine(ownLine)) continue;
    Require(!parsed->text.empty());
    Require(vellumo::TrimBlanks(parsed->text) == parsed->text);
    Require(parsed->startMs >= 0);
    Require(ownLine.find(parsed->text) != std::string::npos);
  }
  // The same bytes as subtitle cues: every caption line is kept, trimmed, with its cue's times.
  for (const vellumo::CueLine& cue : vellumo::ParseCues(text)) {
    Require(!cue.text.empty());
    Require(cue.startMs >= 0 && cue.endMs >= 0);
  }
  return 0;
}
