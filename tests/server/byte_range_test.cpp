// Which part of a file a Range header gets: a range past the end is refused, never answered with
// a length that wraps below zero.
#include "server/byte_range.h"

#include <gtest/gtest.h>

namespace vellumo::server {
namespace {

constexpr std::uint64_t kSize = 673'000;

std::string Said(const AskedPart& part) {
  if (std::holds_alternative<WholeFile>(part)) return "whole";
  if (std::holds_alternative<RangeNotSatisfiable>(part)) return "416";
  const ByteSpan& span = std::get<ByteSpan>(part);
  return std::to_string(span.first) + "+" + std::to_string(span.length);
}

TEST(ByteRange, AnswersTheOneRangeAskedAndRefusesOnePastTheEnd) {
  const struct {
    const char* header;
    std::uint64_t size;
    const char* part;
  } kCases[] = {
      {"", kSize, "whole"},
      {"bytes=100000-100099", kSize, "100000+100"},
      {"bytes=0-0", kSize, "0+1"},
      {"bytes=672999-", kSize, "672999+1"},
      {"bytes=600000-999999", kSize, "600000+73000"},  // an end past the file's is the file's
      {"bytes=700000-", kSize, "416"},                 // starts past the end
      {"bytes=673000-673100", kSize, "416"},           // starts at the end
      {"bytes=0-", 0, "416"},                          // nothing in an empty file
      {"bytes=-500", kSize, "672500+500"},             // the last 500 bytes
      {"bytes=-9999999", kSize, "0+673000"},           // more than there is: the whole file
      {"bytes=-0", kSize, "416"},
      {"bytes=5-4", kSize, "whole"},  // malformed ranges are passed over
      {"bytes=0-99,200-299", kSize, "whole"},
      {"bytes=x-9", kSize, "whole"},
      {"bytes= 0-9", kSize, "whole"},
      {"bytes=-", kSize, "whole"},
      {"bytes=99999999999999999999-", kSize, "whole"},
      {"items=0-9", kSize, "whole"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Said(PartAsked(c.header, c.size)), c.part) << c.header << " of " << c.size;
  }
}

}  // namespace
}  // namespace vellumo::server
