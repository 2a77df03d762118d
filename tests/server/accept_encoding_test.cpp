// Which Accept-Encoding headers let an answer come gzipped: what browsers send does, a weight of
// zero refuses, and a `*` counts only when gzip is not named.
#include "server/accept_encoding.h"

#include <gtest/gtest.h>

namespace vellumo::server {
namespace {

TEST(AcceptEncoding, GzipIsTakenWhenNamedOrCoveredAndNotWeightedZero) {
  const struct {
    const char* header;
    bool gzip;
  } kCases[] = {
      {"gzip, deflate, br", true},  // Chrome, Firefox, Safari
      {"gzip, deflate, br, zstd", true},
      {"br;q=1.0, gzip;q=0.8, *;q=0.1", true},
      {"GZIP", true},
      {"x-gzip", true},
      {" deflate ,gzip ", true},
      {"*", true},
      {"", false},
      {"identity", false},
      {"br, deflate", false},
      {"gzip;q=0", false},
      {"gzip; q=0.000", false},
      {"gzip;q=0, *", false},  // named and refused: the `*` is for the others
      {"*;q=0", false},
      {"gzip;q=0.001", true},
      {"gzipped", false},
  };
  for (const auto& [header, gzip] : kCases) EXPECT_EQ(AcceptsGzip(header), gzip) << header;
}

}  // namespace
}  // namespace vellumo::server
