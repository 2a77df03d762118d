// Conversions between the lesson texts' internal encoding (GB18030) and Unicode. They never fail:
// what does not convert is replaced and conversion goes on.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// GB18030 bytes to UTF-8; an invalid sequence becomes U+FFFD.
std::string Gb18030ToUtf8(std::string_view gb18030);
// The same into `utf8`, whose room is used again: for converting a lesson line by line.
void Gb18030ToUtf8(std::string_view gb18030, std::string& utf8);

// UTF-8 bytes to GB18030; a sequence that does not convert becomes "?".
std::string Utf8ToGb18030(std::string_view utf8);

// A file or folder name's bytes as UTF-8 text to show: well-formed UTF-8 as it is, anything else
// (a name from an archive made on Chinese Windows) read as GB18030.
std::string NameForDisplay(std::string_view nameBytes);

}  // namespace vellumo
