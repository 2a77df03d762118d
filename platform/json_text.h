// A text as a JSON string, for what the program hands a web page or a server's client.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// `text` (UTF-8) as a JSON string, quotes included.
std::string JsonText(std::string_view text);

}  // namespace vellumo
