// Bringing a lesson text file's bytes to the one encoding the lesson text rules work on, GB18030.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// A UTF-8 or UTF-16 byte-order mark decides the file's encoding; without one, well-formed UTF-8
// that holds a character of three or four bytes, or only two-byte characters of Latin-1 and the
// phonetic symbols, is UTF-8, and anything else is GBK, which passes unchanged. Every U+FEFF of a
// Unicode file is dropped. Never fails: what does not convert becomes
// "?".
std::string DecodeLessonText(std::string_view fileBytes);
// The same for bytes the caller gives up: a GBK file, most lesson texts, is passed on without a
// copy.
std::string DecodeLessonText(std::string&& fileBytes);

}  // namespace vellumo
