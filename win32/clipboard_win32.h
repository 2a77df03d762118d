// The system's clipboard on Windows: its Unicode text.
#pragma once

#include <windows.h>

#include "platform/clipboard.h"

namespace vellumo::win32 {

class Win32Clipboard : public Clipboard {
 public:
  std::string text() override;
};

}  // namespace vellumo::win32
