// Bringing a lesson text file's bytes to the one encoding the lesson text rules work on, GB18030.
#pragma once

#include <string>
#include <string_view>

namespace vellumo {

// How a lesson text without a byte-order mark is read: as the guess says, or as the learner chose
// for the lesson.
enum class TextEncoding { kAutomatic, kGbk, kUtf8 };

// The encoding after `encoding` as a learner goes through them: automatic, GBK, UTF-8, automatic.
TextEncoding NextTextEncoding(TextEncoding encoding);

// A UTF-8 or UTF-16 byte-order mark decides the file's encoding; without one, `encoding`, or for
// kAutomatic the guess (ReadsAsUtf8), says whether it is UTF-8; anything else is GBK, which
// passes unchanged. Every U+FEFF of a Unicode file is dropped. Never fails: what does not convert
// becomes "?".
std::string DecodeLessonText(std::string_view fileBytes,
                             TextEncoding encoding = TextEncoding::kAutomatic);
// The same for bytes the caller gives up: a GBK file, most lesson texts, is passed on without a
// copy.
std::string DecodeLessonText(std::string&& fileBytes,
                             TextEncoding encoding = TextEncoding::kAutomatic);

}  // namespace vellumo
