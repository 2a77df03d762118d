/*
 * Builds JSON texts by hand from the program's own enums, trim values and unit tables. The numbers
 * and ids are read from the C++ definitions at each call, so the page's script follows a
 * renumbered enum or a reordered table without a change of its own. The names in quotes are what
 * the script looks up, and must stay as they are there.
 */
#include "web/page_json.h"

#include <cstdio>
#include <initializer_list>
#include <span>
#include <utility>

#include "lesson/window_units.h"
#include "web/audio_player.h"
#include "web/vellumo_web.h"

namespace vellumo::web {
namespace {

// `Code` has to be named by the caller: it cannot be deduced from nested braces. The pairs ("a",
// 1) and ("b", 2) give {"a":1,"b":2}.
template <class Code>
std::string CodeTable(std::initializer_list<std::pair<const char*, Code>> codes) {
  std::string table = "{";
  for (const auto& [name, code] : codes) {
    // More than the opening brace means an entry stands before this one.
    if (table.size() > 1) table += ",";
    table += JsonText(name) + ":" + std::to_string(static_cast<int>(code));
  }
  return table + "}";
}

}  // namespace

std::string PageCodes() {
  using Report = AudioPlayer::Report;
  return "{\"pageAction\":" +
         CodeTable<PageAction>({{"none", PageAction::kNone},
                                {"done", PageAction::kDone},
                                {"fullScreen", PageAction::kFullScreen},
                                {"help", PageAction::kHelp}}) +
         ",\"audioReport\":" +
         CodeTable<Report>({{"opened", Report::kOpened},
                            {"playing", Report::kPlaying},
                            {"paused", Report::kPaused},
                            {"ended", Report::kEnded},
                            {"failed", Report::kFailed}}) +
         ",\"waveformPointer\":" +
         CodeTable<WaveformStrip::Pointer>({{"pressed", WaveformStrip::Pointer::kPressed},
                                            {"dragged", WaveformStrip::Pointer::kDragged},
                                            {"released", WaveformStrip::Pointer::kReleased}}) +
         ",\"trimSource\":" +
         CodeTable<TrimSource>({{"none", TrimSource::kNone},
                                {"mp3Header", TrimSource::kMp3Header},
                                {"mp4EditList", TrimSource::kMp4EditList}}) +
         "}";
}

std::string RecordingTrimJson(const RecordingTrim& trim) {
  // The longest result is 94 characters: 47 fixed, 11 for an int, 16 for %.9g and 20 for a 64-bit
  // number. A longer format needs the sum done again, since snprintf would cut the JSON short.
  char json[128];
  std::snprintf(json, sizeof json,
                "{\"source\":%d,\"leadingSeconds\":%.9g,\"unitsPerSecond\":%lld}",
                static_cast<int>(trim.source), trim.LeadingSeconds(),
                static_cast<long long>(trim.unitsPerSecond));
  return json;
}

std::string PageUnits() {
  const auto units = [](std::span<const UnitRow> rows) {
    std::string list = "[";
    for (const UnitRow& row : rows) {
      // Rows of other kinds are left out; those kept stay in the table's order.
      if (row.kind != UnitKind::kButton && row.kind != UnitKind::kLabel) continue;
      if (list.size() > 1) list += ",";
      list += "{\"id\":" + JsonText(row.id) +
              ",\"kind\":" + JsonText(row.kind == UnitKind::kButton ? "button" : "label") + "}";
    }
    return list + "]";
  };
  return "{\"playWindow\":" + units(PlayWindowUnits()) +
         ",\"readingWindow\":" + units(ReadingWindowUnits()) + "}";
}

}  // namespace vellumo::web
