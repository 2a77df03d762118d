// The class link's reading of requests, in any bytes: JSON read or refused, never crashing; each
// body's reader answers with a value or a reason; what a result keeps reads back as JSON; a
// cookie's value and a path's number are read within the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/json.h"
#include "server/requests.h"

namespace {

void Require(bool property, int line) {
  if (property) return;
  std::fprintf(stderr, "property broken at class_requests_fuzz.cpp:%d\n", line);
  std::abort();
}
#define REQUIRE(property) Require(property, __LINE__)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vellumo::server;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::optional<Json> json = Json::Parse(input);
  // A text written as JSON reads back as itself.
  const std::optional<Json> written = Json::Parse(vellumo::JsonText(input));
  REQUIRE(written && written->String() != nullptr && *written->String() == input);
  const auto result = ReadResult(input);
  if (const ResultReport* report = std::get_if<ResultReport>(&result)) {
    REQUIRE(json.has_value());
    REQUIRE(Json::Parse(DetailsJson(*report)).has_value());
    REQUIRE(report->take.empty() || IsTakeName(report->take));
    REQUIRE(report->score >= 0 && report->score <= 100);
  } else {
    REQUIRE(!std::get<Refusal>(result).why.empty());
  }
  ReadSignUp(input);
  ReadSignIn(input);
  ReadPasswordChange(input);
  ReadNewClass(input);
  ReadNewAssignment(input);
  ReadJoin(input);
  const std::string cookie = CookieValue(input, "vellumo_session");
  REQUIRE(cookie.size() <= input.size());
  if (const std::optional<std::int64_t> id = IdInPath(input)) REQUIRE(*id > 0);
  return 0;
}
