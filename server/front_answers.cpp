/*
 * Builds the HTTP answers for API calls and for files of the site and the shelf. ForApi tells
 * which of the two a request is: ApiAnswerTo translates it into an ApiRequest and the ApiAnswer
 * back into HTTP, while FileAnswerTo decodes the path, finds the file and sends it gzipped, whole
 * or in part. Each way out, refusals included, passes through Mark for the security headers, whose
 * policy is worked out once at construction. The API object is held by reference and must outlive
 * this one.
 */
#include "server/front_answers.h"

#include <boost/beast/http/field.hpp>
#include <optional>

#include "server/accept_encoding.h"
#include "server/byte_range.h"
#include "server/lesson_shelf.h"
#include "server/page_policy.h"

namespace vellumo::server {
namespace http = boost::beast::http;
namespace {

constexpr std::string_view kShelfPrefix = "/shelf/";

// The request target's path without its query, percent-decoded; nullopt for a bad escape.
std::optional<std::string> DecodedPath(std::string_view target) {
  // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the path
  // instead of starting a query.
  target = target.substr(0, target.find('?'));
  std::string path;
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    if (i + 2 >= target.size()) return std::nullopt;
    unsigned value = 0;
    for (const char digit : target.substr(i + 1, 2)) {
      const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                         : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                         : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                        : -1;
      if (nibble < 0) return std::nullopt;
      // Two digits make one byte: %2F gives 2, then 2 * 16 + 15 = 47, a slash. The loop's own step
      // passes the percent sign, and the 2 added below passes the digits.
      value = value * 16 + static_cast<unsigned>(nibble);
    }
    path += static_cast<char>(value);
    i += 2;
  }
  return path;
}

struct FileType {
  const char* type;
  bool compressible;  // text (SVG too) and WebAssembly shrink to a third; pictures and sound
                      // are packed already
};

FileType TypeOf(const std::string& path) {
  // With no dot, find_last_of gives npos, and adding 1 wraps to 0: the whole path is compared,
  // matches no extension and gets the general binary type.
  const std::string extension = path.substr(path.find_last_of('.') + 1);
  const struct {
    const char* extension;
    FileType type;
  } kTypes[] = {
      {"html", {"text/html; charset=utf-8", true}},
      {"js", {"text/javascript; charset=utf-8", true}},
      {"css", {"text/css; charset=utf-8", true}},
      {"json", {"application/json", true}},
      {"webmanifest", {"application/manifest+json", true}},
      {"wasm", {"application/wasm", true}},
      {"svg", {"image/svg+xml", true}},
      {"png", {"image/png", false}},
      {"jpg", {"image/jpeg", false}},
      {"jpeg", {"image/jpeg", false}},
      {"mp3", {"audio/mpeg", false}},
      {"m4a", {"audio/mp4", false}},
      {"ogg", {"audio/ogg", false}},
      {"opus", {"audio/ogg", false}},
      {"wav", {"audio/wav", false}},
      {"lrc", {"text/plain; charset=GB18030", false}},
      {"txt", {"text/plain; charset=GB18030", false}},
  };
  for (const auto& known : kTypes) {
    if (extension == known.extension) return known.type;
  }
  return {"application/octet-stream", false};
}

}  // namespace

// The policy is computed from folders_.site, not from the parameter, which has been moved from by
// then. This needs folders_ declared before policy_ in the class, as members are initialised in
// that order.
FrontAnswers::FrontAnswers(ClassApi& api, FrontFolders folders)
    : api_(api), folders_(std::move(folders)), policy_(ContentSecurityPolicy(folders_.site)) {}

template <class Answer>
void FrontAnswers::Mark(Answer& answer) const {
  for (const auto& [name, value] : SecurityHeaders(policy_)) answer.set(name, value);
}

bool FrontAnswers::ForApi(const FrontRequest& request) {
  // The target is tested as it was sent, before decoding, and with its closing slash: "/api" alone
  // is treated as a file. A shorter target just compares unequal.
  return request.target().substr(0, 5) == "/api/";
}

FrontAnswer FrontAnswers::ApiAnswerTo(FrontRequest& request, const std::string& client) const {
  const std::optional<std::string> path = DecodedPath(request.target());
  const http::verb method = request.method();
  if (!path) return Refusal(400, "a bad escape in the path");
  // HEAD is refused here, though FileAnswerTo takes it.
  if (method != http::verb::get && method != http::verb::post && method != http::verb::put &&
      method != http::verb::delete_) {
    return Refusal(405, "not a method of the API");
  }
  const auto header = [&request](const auto& name) {
    const auto found = request.find(name);
    return found == request.end() ? std::string() : std::string(found->value());
  };
  // The request's body is moved from here on, so nothing after this may read it; its headers,
  // method and version stay usable.
  const ApiRequest asked{std::string(request.method_string()),
                         *path,
                         std::move(request.body()),
                         header(http::field::cookie),
                         header(http::field::origin),
                         header(http::field::host),
                         header(kPageHeader),
                         client};
  ApiAnswer given;
  try {
    given = api_.Answer(asked);
  } catch (const std::exception&) {
    given.status = 500;
    given.body = "{\"error\":\"the server could not answer\"}";
  }
  TextAnswer answer(static_cast<http::status>(given.status), request.version());
  // Inserted rather than set, since set would replace the cookie before it and leave just the
  // last.
  for (const std::string& cookie : given.cookies) answer.insert(http::field::set_cookie, cookie);
  if (given.retryAfter > 0) answer.set(http::field::retry_after, std::to_string(given.retryAfter));
  answer.set(http::field::cache_control, "no-store");
  answer.set(http::field::content_type, given.contentType);
  answer.body() = std::move(given.body);
  answer.prepare_payload();
  Mark(answer);
  return answer;
}

FrontAnswer FrontAnswers::FileAnswerTo(const FrontRequest& request) const {
  const bool head = request.method() == http::verb::head;
  if (!head && request.method() != http::verb::get) {
    TextAnswer refused = Refusal(405, "only GET and HEAD");
    refused.set(http::field::allow, "GET, HEAD");
    return refused;
  }
  const std::optional<std::string> path = DecodedPath(request.target());
  if (!path || path->empty() || path->front() != '/') return Refusal(400, "a bad path");
  std::optional<std::filesystem::path> file;
  // Compared after decoding, so a path with escaped letters, such as /%73helf/, meets the same
  // sign-in check as the plain one.
  const bool fromShelf = path->substr(0, kShelfPrefix.size()) == kShelfPrefix;
  if (fromShelf) {
    const auto cookie = request.find(http::field::cookie);
    // Asked before the file is looked for, so a 401 does not tell whether the file exists.
    if (!api_.MayReadShelf(cookie == request.end() ? "" : std::string(cookie->value()))) {
      return Refusal(401, "sign in or join a class first");
    }
    file = FileInside(folders_.shelf, path->substr(kShelfPrefix.size()));
  } else if (!folders_.site.empty()) {
    // The root gives "index.html" and "help/" gives "help/index.html".
    const std::string relative = path->substr(1);
    file =
        FileInside(folders_.site,
                   relative.empty() || relative.back() == '/' ? relative + "index.html" : relative);
  }
  boost::beast::error_code error;
  FilePartBody::value_type body;
  if (file) body.file.open(file->c_str(), boost::beast::file_mode::scan, error);
  const std::uint64_t size = file && !error ? body.file.size(error) : 0;
  if (!file || error) return Refusal(404, "not found");

  const FileType type = TypeOf(file->string());
  // The shelf's lessons are sound and pictures, and a text beside them is read whole once.
  const bool compressible = !fromShelf && type.compressible;
  const auto range = request.find(http::field::range);
  const auto encodings = request.find(http::field::accept_encoding);
  // A range is of the file as it is, so one asked for is sent from the file uncompressed.
  if (compressible && range == request.end() && encodings != request.end() &&
      AcceptsGzip(encodings->value())) {
    // When there is no gzipped form, the file opened above is sent as it is.
    if (std::shared_ptr<const std::string> gzipped = gzipped_.Of(*file)) {
      return GzippedAnswerTo(request, type.type, std::move(gzipped));
    }
  }
  const AskedPart part = PartAsked(range == request.end() ? "" : range->value(), size);
  if (std::holds_alternative<RangeNotSatisfiable>(part)) {
    TextAnswer refused = Refusal(416, "the range is past the end of the file");
    refused.set(http::field::content_range, "bytes */" + std::to_string(size));
    return refused;
  }
  const ByteSpan* span = std::get_if<ByteSpan>(&part);
  body.first = span ? span->first : 0;
  body.length = span ? span->length : size;
  FileAnswer answer(span ? http::status::partial_content : http::status::ok, request.version());
  answer.set(http::field::content_type, type.type);
  answer.set(http::field::accept_ranges, "bytes");
  // Said on the uncompressed answer too, so that a cache keeps it apart from the gzipped one for
  // the same address.
  if (compressible) answer.set(http::field::vary, "Accept-Encoding");
  if (span) {
    // The last byte is counted in: first 100 and length 50 give "bytes 100-149/" and the whole
    // size.
    answer.set(http::field::content_range, "bytes " + std::to_string(span->first) + "-" +
                                               std::to_string(span->first + span->length - 1) +
                                               "/" + std::to_string(size));
  }
  answer.content_length(body.length);
  // For HEAD the body keeps its zero length, so the writer does not touch the file, while the
  // header above still states the length a GET would send.
  if (!head) answer.body() = std::move(body);
  Mark(answer);
  return answer;
}

GzippedAnswer FrontAnswers::GzippedAnswerTo(const FrontRequest& request, const char* type,
                                            std::shared_ptr<const std::string> gzipped) const {
  GzippedAnswer answer(http::status::ok, request.version());
  answer.set(http::field::content_type, type);
  answer.set(http::field::content_encoding, "gzip");
  answer.set(http::field::vary, "Accept-Encoding");
  // The size is read before the pointer is moved into the body, which would leave it null.
  answer.content_length(gzipped->size());
  if (request.method() != http::verb::head) answer.body() = std::move(gzipped);
  Mark(answer);
  return answer;
}

TextAnswer FrontAnswers::Refusal(unsigned status, const std::string& text) const {
  // The version is fixed at HTTP/1.1 because a refusal may be made with no whole request to take
  // it from.
  TextAnswer answer(static_cast<http::status>(status), 11);
  answer.set(http::field::content_type, "text/plain; charset=utf-8");
  answer.body() = text + "\n";
  answer.prepare_payload();
  Mark(answer);
  return answer;
}

}  // namespace vellumo::server
