// The part of a file a Range header asks for. One range of bytes is answered; a header this
// server does not take (several ranges, another unit, a malformed one) is passed over and the
// whole file sent, as a server may; a range that starts at or past the end cannot be met.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace vellumo::server {

struct WholeFile {};
struct ByteSpan {
  std::uint64_t first = 0;   // the first byte sent
  std::uint64_t length = 0;  // at least 1, and first + length <= the file's size
};
struct RangeNotSatisfiable {};

using AskedPart = std::variant<WholeFile, ByteSpan, RangeNotSatisfiable>;

// `header` is the Range header's value ("" when there is none); `size` the file's size.
AskedPart PartAsked(std::string_view header, std::uint64_t size);

}  // namespace vellumo::server
