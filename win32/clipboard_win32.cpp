/*
 * Reads the clipboard's text as UTF-8, with an empty string for one that cannot be opened or holds
 * no text.
 */
#include "win32/clipboard_win32.h"

#include <string>

#include "platform/wide_text.h"

namespace vellumo::win32 {

std::string Win32Clipboard::text() {
  if (!OpenClipboard(nullptr)) return {};
  std::string utf8;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied before unlocking, as the clipboard owns the memory.
      utf8 = Utf8FromWide(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return utf8;
}

}  // namespace vellumo::win32
