#include "server/http_front.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "server/lesson_shelf.h"

namespace vellumo::server {
namespace {

constexpr std::size_t kConnectionThreads = 96;
constexpr std::size_t kFilePiece = 64 * 1024;

// The file at `path` as the answer's content, read a piece at a time as it is sent, and only the
// part asked for: a class fetching a long recording at once does not hold it in memory once for
// each pupil, and a player seeks in it with ranges.
void AnswerWithFile(httplib::Response& answer, const std::filesystem::path& path,
                    const char* type) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (error || !*in) {
    answer.status = 404;
    return;
  }
  answer.set_header("Accept-Ranges", "bytes");
  answer.set_content_provider(
      static_cast<std::size_t>(size), type,
      [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::vector<char> piece(std::min(length, kFilePiece));
        in->seekg(static_cast<std::streamoff>(offset));
        in->read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // A file cut short while it is sent ends the answer rather than send what is not there.
        if (in->gcount() <= 0) return false;
        return sink.write(piece.data(), static_cast<std::size_t>(in->gcount()));
      });
}

const char* TypeOf(const std::string& path) {
  const std::string extension = path.substr(path.find_last_of('.') + 1);
  if (extension == "mp3") return "audio/mpeg";
  if (extension == "m4a") return "audio/mp4";
  if (extension == "ogg" || extension == "opus") return "audio/ogg";
  if (extension == "wav") return "audio/wav";
  if (extension == "lrc" || extension == "txt") return "text/plain; charset=GB18030";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "png") return "image/png";
  return "application/octet-stream";
}

}  // namespace

struct HttpFront::Server {
  Server(const std::string& certificate, const std::string& key)
      : https(certificate.c_str(), key.c_str()) {}
  httplib::SSLServer https;
};

HttpFront::HttpFront(const std::string& certificate, const std::string& key, ClassApi& api,
                     const FrontFolders& folders)
    : server_(new Server(certificate, key)) {
  httplib::SSLServer& https = server_->https;
  https.set_payload_max_length(kLargestTake + 1024);
  // Each connection holds a thread while it is kept open: a class of phones, each with its own,
  // must not wait for one another's to time out.
  https.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
  https.set_keep_alive_timeout(2);
  https.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                             {"X-Frame-Options", "DENY"},
                             {"Referrer-Policy", "same-origin"}});
  if (!folders.site.empty()) https.set_mount_point("/", folders.site);
  const std::string shelf = folders.shelf;
  https.Get(R"(/shelf/(.+))", [shelf, &api](const httplib::Request& request,
                                            httplib::Response& answer) {
    if (!api.MayReadShelf(request.get_header_value("Cookie"))) {
      answer.status = 401;
      return;
    }
    const std::optional<std::filesystem::path> file = FileInside(shelf, request.matches[1].str());
    if (!file) {
      answer.status = 404;
      return;
    }
    AnswerWithFile(answer, *file, TypeOf(file->string()));
  });
  const auto handle = [&api](const httplib::Request& request, httplib::Response& answer) {
    ApiRequest asked{request.method,
                     request.path,
                     request.body,
                     request.get_header_value("Cookie"),
                     request.get_header_value("Origin"),
                     request.get_header_value("Host"),
                     request.get_header_value(kPageHeader),
                     request.remote_addr};
    ApiAnswer given;
    try {
      given = api.Answer(asked);
    } catch (const std::exception& error) {
      given.status = 500;
      given.body = "{\"error\":\"the server could not answer\"}";
    }
    answer.status = given.status;
    for (const std::string& cookie : given.cookies) answer.set_header("Set-Cookie", cookie);
    if (given.retryAfter > 0) answer.set_header("Retry-After", std::to_string(given.retryAfter));
    answer.set_header("Cache-Control", "no-store");
    answer.set_content(given.body, given.contentType);
  };
  for (const char* pattern : {R"(/api/.*)"}) {
    https.Get(pattern, handle);
    https.Post(pattern, handle);
    https.Put(pattern, handle);
    https.Delete(pattern, handle);
  }
}

HttpFront::~HttpFront() {
  delete server_;
}

bool HttpFront::Valid() const {
  return server_->https.is_valid();
}

bool HttpFront::Serve(const std::string& address, int port,
                      const std::function<void(int)>& listening) {
  if (port == 0) {
    port = server_->https.bind_to_any_port(address.c_str());
    if (port < 0) return false;
  } else if (!server_->https.bind_to_port(address.c_str(), port)) {
    return false;
  }
  listening(port);
  return server_->https.listen_after_bind();
}

void HttpFront::Stop() {
  server_->https.stop();
}

}  // namespace vellumo::server
