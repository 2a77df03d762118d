// 你好 as a file name from a lesson pack made on Chinese Windows. Where names are bytes (POSIX) the
// archive leaves them in GBK, which is not UTF-8; on Windows names are Unicode, and the program's
// bytes for them are UTF-8.
#pragma once

#include <string>

namespace vellumo {

#ifdef _WIN32
inline const std::string kChineseName = "\xE4\xBD\xA0\xE5\xA5\xBD";
#else
inline const std::string kChineseName = "\xC4\xE3\xBA\xC3";
#endif

}  // namespace vellumo
