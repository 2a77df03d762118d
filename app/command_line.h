// What the program answers on its command line without starting its windows: --help and
// --version, printed where there is no display too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// The text for --help or --version among `arguments` (the first one given wins), or nullopt when
// neither is there and the program starts. `settingsFile` is where the learner's settings are kept,
// `demoFolder` the demo lesson's folder (empty: none).
std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& arguments,
                                             std::string_view version,
                                             std::string_view settingsFile,
                                             std::string_view demoFolder);

}  // namespace vellumo
