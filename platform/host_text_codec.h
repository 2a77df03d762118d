// The host's own conversion between GB18030 and UTF-8, under the text codec: iconv on POSIX, the
// code page functions on Windows. Each sequence that does not convert becomes `replacement` and is
// passed over by `skip` bytes; conversion never stops early.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumo {

// Whether the host converts all of GB18030. Without it (wine has only GBK), the four-byte codes of
// characters below U+10000 do not convert; the rest does.
bool HostHasAllOfGb18030();

std::string HostGb18030ToUtf8(std::string_view input, std::string_view replacement,
                              std::size_t skip);
std::string HostUtf8ToGb18030(std::string_view input, std::string_view replacement,
                              std::size_t skip);

}  // namespace vellumo
