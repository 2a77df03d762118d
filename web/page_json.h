// Texts handed to the page's script as JSON, so that it reads names, never positions or numbers
// explained elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "lesson/recording_trim.h"
#include "platform/json_text.h"

namespace vellumo::web {

// The codes the page and the module pass each other, by name: {"pageAction": {"none": 0, …},
// "audioReport": {"opened": 0, …}}.
std::string PageCodes();

// What leads in before a recording's true timeline: {"source": a "trimSource" code,
// "leadingSeconds", "unitsPerSecond"}.
std::string RecordingTrimJson(const RecordingTrim& trim);

// The buttons and labels of both windows, which the page makes: {"playWindow": [{"id", "kind"},
// …], "readingWindow": […]}, each window's topmost first.
std::string PageUnits();

}  // namespace vellumo::web
