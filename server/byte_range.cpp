/*
 * Turns a Range header into one span of a file of `size` bytes, given as first byte and length, or
 * into an answer of the whole file or an unsatisfiable range.
 */
#include "server/byte_range.h"

#include <charconv>
#include <optional>

namespace vellumo::server {
namespace {

// A run of digits, the whole of `text`; nullopt for anything else, an empty run or an overflow.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end check turns away trailing text such as "12a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

AskedPart PartAsked(std::string_view header, std::uint64_t size) {
  constexpr std::string_view kUnit = "bytes=";
  if (header.substr(0, kUnit.size()) != kUnit) return WholeFile{};
  const std::string_view bounds = header.substr(kUnit.size());
  const std::size_t dash = bounds.find('-');
  // A list of several ranges is answered with the whole file.
  if (dash == std::string_view::npos || bounds.find(',') != std::string_view::npos) {
    return WholeFile{};
  }
  const std::string_view from = bounds.substr(0, dash);
  const std::string_view to = bounds.substr(dash + 1);
  if (from.empty()) {
    // The last `to` bytes.
    const std::optional<std::uint64_t> last = NumberOf(to);
    if (!last) return WholeFile{};
    if (*last == 0 || size == 0) return RangeNotSatisfiable{};
    // Of 1000 bytes, "-200" gives 200 from byte 800, and "-5000" gives all 1000.
    const std::uint64_t length = *last < size ? *last : size;
    return ByteSpan{size - length, length};
  }
  const std::optional<std::uint64_t> first = NumberOf(from);
  const std::optional<std::uint64_t> end =
      to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : NumberOf(to);
  if (!first || !end || *end < *first) return WholeFile{};
  // Also catches an empty file, so `size - 1` below cannot wrap.
  if (*first >= size) return RangeNotSatisfiable{};
  // An open end such as "500-" is cut to the last byte: of 1000 bytes, 500 to 999, a length of
  // 500.
  const std::uint64_t last = *end < size - 1 ? *end : size - 1;
  return ByteSpan{*first, last - *first + 1};
}

}  // namespace vellumo::server
