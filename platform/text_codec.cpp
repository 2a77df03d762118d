#include "platform/text_codec.h"

#include "platform/gb18030_tables.h"
#include "platform/host_text_codec.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

// ASCII and two-byte characters through the table into `out`; false for anything else (four-byte
// characters, invalid or cut-off sequences), which the host's converter then takes whole. A
// lesson of a million lines is converted line by line, and a look-up is far quicker than a call
// into the converter; the table was made from glibc's, so every host reads a code alike.
bool ConvertThroughTable(std::string_view gb18030, std::string& out) {
  out.clear();
  out.reserve(gb18030.size() * 3 / 2);
  for (std::size_t at = 0; at < gb18030.size(); ++at) {
    const auto lead = static_cast<unsigned char>(gb18030[at]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    if (lead == 0x80 || lead == 0xFF || at + 1 == gb18030.size()) return false;
    const auto trail = static_cast<unsigned char>(gb18030[at + 1]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    const char32_t character =
        kGb18030TwoByte[(lead - 0x81) * kGb18030TrailsPerLead + (trail - 0x40)];
    if (character == 0) return false;
    AppendUtf8(out, character);
    ++at;
  }
  return true;
}

}  // namespace

std::string Gb18030ToUtf8(std::string_view gb18030) {
  std::string utf8;
  Gb18030ToUtf8(gb18030, utf8);
  return utf8;
}

void Gb18030ToUtf8(std::string_view gb18030, std::string& utf8) {
  if (!ConvertThroughTable(gb18030, utf8)) {
    utf8 = HostGb18030ToUtf8(gb18030, "\xEF\xBF\xBD", 1);
  }
}

std::string Utf8ToGb18030(std::string_view utf8) {
  return HostUtf8ToGb18030(utf8, "?", 1);
}

std::string NameForDisplay(std::string_view nameBytes) {
  return IsWellFormedUtf8(nameBytes) ? std::string(nameBytes) : Gb18030ToUtf8(nameBytes);
}

}  // namespace vellumo
