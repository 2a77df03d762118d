/*
 * Splits the header at commas, and each element at its first semicolon into a coding and its
 * parameters, from which Wanted reads the weight. The verdicts on gzip and on `*` are kept apart
 * until the end, so their order in the header does not matter.
 */
#include "server/accept_encoding.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vellumo::server {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameWord(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter where char is signed: tolower is undefined for negative values other than
    // EOF.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Whether an element's parameters ("q=0.5", ...) leave it wanted: only a weight of zero refuses.
bool Wanted(std::string_view parameters) {
  while (!parameters.empty()) {
    const std::size_t end = std::min(parameters.find(';'), parameters.size());
    const std::string_view parameter = Trimmed(parameters.substr(0, end));
    // Without a further separator `end` is the size, and removing one more would run past the
    // view.
    parameters.remove_prefix(std::min(end + 1, parameters.size()));
    if (parameter.size() < 2 || !SameWord(parameter.substr(0, 2), "q=")) continue;
    const std::string_view weight = parameter.substr(2);
    // "0" and "0.000" refuse, "0.5" does not; an empty weight also counts as zero.
    return !std::ranges::all_of(weight, [](char c) { return c == '0' || c == '.'; });
  }
  return true;
}

}  // namespace

bool AcceptsGzip(std::string_view header) {
  std::optional<bool> named;
  std::optional<bool> any;
  while (!header.empty()) {
    const std::size_t end = std::min(header.find(','), header.size());
    const std::string_view element = header.substr(0, end);
    header.remove_prefix(std::min(end + 1, header.size()));
    const std::size_t semicolon = std::min(element.find(';'), element.size());
    const std::string_view coding = Trimmed(element.substr(0, semicolon));
    const bool wanted = Wanted(element.substr(std::min(semicolon + 1, element.size())));
    if (SameWord(coding, "gzip") || SameWord(coding, "x-gzip")) named = wanted;
    if (coding == "*") any = wanted;
  }
  // "gzip;q=0, *" gives false, as the named coding outweighs the star; an empty header gives false
  // too.
  return named.value_or(any.value_or(false));
}

}  // namespace vellumo::server
