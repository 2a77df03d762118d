// The conversion between GB18030 and UTF-8 under the text codec, from the program's own tables
// (made from glibc's converter) on every host: a lesson text reads alike on Linux, Windows (whose
// converter under wine has only GBK) and a web page (whose C library has too little of GB18030),
// and a line saved in the editor gets back the bytes it was read from. Each sequence that does not
// convert becomes `replacement` and is passed over by `skip` bytes; conversion never stops early.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumo {

std::string Gb18030ToUtf8Replacing(std::string_view input, std::string_view replacement,
                                   std::size_t skip);
// The same into `output`, whose room is used again: a lesson is converted line by line.
void Gb18030ToUtf8Replacing(std::string_view input, std::string_view replacement, std::size_t skip,
                            std::string& output);
std::string Utf8ToGb18030Replacing(std::string_view input, std::string_view replacement,
                                   std::size_t skip);

}  // namespace vellumo
