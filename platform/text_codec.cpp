#include "platform/text_codec.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/host_text_codec.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

// The UTF-8 of every two-byte GB18030 character (lead 81-FE, trail 40-7E or 80-FE), made once by
// the converter itself: a lesson of a million lines is converted line by line, and a look-up is
// far quicker than a call into the converter. Codes that do not convert are left empty.
class TwoByteTable {
 public:
  TwoByteTable() {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string utf8 = HostGb18030ToUtf8({code, 2}, {}, 2);
        if (utf8.size() <= 3) std::copy(utf8.begin(), utf8.end(), At(lead, trail).begin());
      }
    }
  }
  // Up to three bytes of UTF-8, zero-padded; all zero when the code does not convert.
  const std::array<char, 3>& At(int lead, int trail) const {
    return utf8_[static_cast<std::size_t>((lead - 0x81) * 0xBF + (trail - 0x40))];
  }

 private:
  std::array<char, 3>& At(int lead, int trail) {
    return utf8_[static_cast<std::size_t>((lead - 0x81) * 0xBF + (trail - 0x40))];
  }
  std::vector<std::array<char, 3>> utf8_ =
      std::vector<std::array<char, 3>>(0x7E * 0xBF, std::array<char, 3>{});
};

// ASCII and two-byte characters through the table into `out`; false for anything else (four-byte
// characters, invalid or cut-off sequences), which the converter then takes whole.
bool ConvertThroughTable(std::string_view gb18030, std::string& out) {
  static const TwoByteTable table;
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
    const std::array<char, 3>& utf8 = table.At(lead, trail);
    if (utf8[0] == 0) return false;
    out.append(utf8.data(), utf8[2] != 0 ? 3 : utf8[1] != 0 ? 2 : 1);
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
