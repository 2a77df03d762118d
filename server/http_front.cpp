#include "server/http_front.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "server/tls_profile.h"

namespace vellumo::server {
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using net::awaitable;
using namespace std::chrono_literals;

namespace {

// A device on the school's network speaks TLS at once and sends a request's headers whole within
// moments; one that trickles them, or sends nothing, is let go within seconds and held meanwhile
// at the cost of a few kilobytes. The headers' deadline counts from when a request is awaited,
// so it is also how long a kept-alive connection may idle.
constexpr auto kHandshakeTime = 10s;
constexpr auto kHeadersTime = 10s;
// A browser's headers are well under a kilobyte; this bound on their bytes also bounds their
// number (a field is at least "a:\r\n").
constexpr std::size_t kHeadersLimit = 8 * 1024;
constexpr std::ptrdiff_t kMostHeaderFields = 100;
// A body or an answer may take this long, and beyond it must keep this pace: a 16 MB take on a
// poor classroom Wi-Fi gets minutes, a connection that stalls does not keep its bytes.
constexpr auto kTransferGrace = 20s;
constexpr std::uint64_t kSlowestPace = 32 * 1024;
constexpr std::uint64_t kLargestRequestBody = kLargestTake + 1024;
// The bodies all connections hold at once: a class handing in together fits (300 takes of
// 10 s are 100 MB); beyond it a request is asked to come again rather than grow the process.
constexpr std::uint64_t kBodiesHeldAtOnce = 128 * 1024 * 1024;
// Connections open at once, each a descriptor and a TLS state: beyond it one is closed as soon
// as it is taken, holding nothing.
constexpr std::size_t kMostConnections = 4000;
constexpr std::size_t kDescriptorsKept = 64;  // for the store, the files being sent, the log
// Connections are served on a few threads that never wait; the API's answers, which wait on the
// store and on passwords' hashes, on workers of their own, so that a slow one holds no
// connection but its own.
constexpr int kConnectionThreads = 4;
constexpr int kApiWorkers = 8;

std::chrono::seconds TimeFor(std::uint64_t bytes) {
  return kTransferGrace + std::chrono::seconds(bytes / kSlowestPace);
}

// Room counted out of a fixed amount by whoever holds a `Share` of it.
class Allowance {
 public:
  class Share {
   public:
    Share(Allowance& allowance, std::uint64_t amount) : allowance_(&allowance), amount_(amount) {}
    Share(Share&& other) noexcept
        : allowance_(std::exchange(other.allowance_, nullptr)), amount_(other.amount_) {}
    Share& operator=(Share&&) = delete;
    ~Share() {
      if (allowance_) allowance_->used_ -= amount_;
    }

   private:
    Allowance* allowance_;
    std::uint64_t amount_;
  };

  explicit Allowance(std::uint64_t limit) : limit_(limit) {}
  void Limit(std::uint64_t limit) { limit_ = limit; }
  std::optional<Share> Take(std::uint64_t amount) {
    std::uint64_t used = used_.load();
    do {
      if (amount > limit_ - std::min(used, limit_.load())) return std::nullopt;
    } while (!used_.compare_exchange_weak(used, used + amount));
    return Share(*this, amount);
  }

 private:
  std::atomic<std::uint64_t> limit_;
  std::atomic<std::uint64_t> used_{0};
};

// The descriptors this process may open, raised to what the system allows it: a class's
// connections are more than the usual 1,024. The connections taken at once, within them.
std::size_t ConnectionsAllowed() {
  rlimit descriptors{};
  if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0) return 1024 - kDescriptorsKept;
  descriptors.rlim_cur = descriptors.rlim_max;
  setrlimit(RLIMIT_NOFILE, &descriptors);
  getrlimit(RLIMIT_NOFILE, &descriptors);
  const std::size_t open =
      static_cast<std::size_t>(std::min<rlim_t>(descriptors.rlim_cur, 1 << 20));
  return std::min(kMostConnections, open > 2 * kDescriptorsKept ? open - kDescriptorsKept : 1);
}

// A request that could not be read is answered when the fault is the request's own; a connection
// that ended or stalled is just closed.
std::optional<unsigned> RefusalFor(const beast::error_code& error) {
  if (error == http::error::header_limit) return 431;
  if (error == http::error::body_limit) return 413;
  if (error.category() == beast::error_code(http::error::bad_method).category() &&
      error != http::error::end_of_stream && error != http::error::partial_message) {
    return 400;
  }
  return std::nullopt;
}

}  // namespace

struct HttpFront::Server {
  Server(const std::string& certificate, const std::string& key, ClassApi& api,
         const FrontFolders& folders)
      : valid(ConfigureTls(tls, certificate, key)), answers(api, folders) {}

  awaitable<void> Accept(tcp::acceptor acceptor);
  awaitable<void> Connection(tcp::socket socket, Allowance::Share place);
  awaitable<void> AnswerPlainHttp(beast::tcp_stream& stream, beast::flat_buffer& buffer);
  awaitable<void> Requests(beast::ssl_stream<beast::tcp_stream>& stream, beast::flat_buffer& buffer,
                           const std::string& client);
  template <class Stream>
  awaitable<void> Send(Stream& stream, FrontAnswer& answer);

  net::ssl::context tls{net::ssl::context::tls_server};
  bool valid;
  FrontAnswers answers;
  Allowance connections{kMostConnections};
  Allowance bodies{kBodiesHeldAtOnce};
  // Last, so that the connections end before what they use, and the workers before them.
  net::io_context io{kConnectionThreads};
  net::thread_pool workers{kApiWorkers};
};

awaitable<void> HttpFront::Server::Accept(tcp::acceptor acceptor) {
  for (;;) {
    beast::error_code error;
    tcp::socket socket(net::make_strand(io));
    co_await acceptor.async_accept(socket, net::redirect_error(net::use_awaitable, error));
    if (error == net::error::operation_aborted) co_return;
    if (error) {
      // Out of descriptors: connections end within seconds, so wait a moment, not spin.
      net::steady_timer pause(io, 50ms);
      co_await pause.async_wait(net::redirect_error(net::use_awaitable, error));
      continue;
    }
    std::optional<Allowance::Share> place = connections.Take(1);
    if (!place) continue;  // closed as it goes
    const auto where = socket.get_executor();
    net::co_spawn(where, Connection(std::move(socket), std::move(*place)), net::detached);
  }
}

awaitable<void> HttpFront::Server::Connection(tcp::socket socket, Allowance::Share place) {
  beast::error_code error;
  // An answer's headers and body go out as they are written, not 40 ms later.
  socket.set_option(tcp::no_delay(true), error);
  const tcp::endpoint peer = socket.remote_endpoint(error);
  if (error) co_return;
  const std::string client = peer.address().to_string();
  beast::tcp_stream plain(std::move(socket));
  beast::flat_buffer buffer(kHeadersLimit);
  plain.expires_after(kHandshakeTime);
  const bool speaksTls = co_await beast::async_detect_ssl(
      plain, buffer, net::redirect_error(net::use_awaitable, error));
  if (error) co_return;
  if (!speaksTls) {
    co_await AnswerPlainHttp(plain, buffer);
    co_return;
  }
  beast::ssl_stream<beast::tcp_stream> stream(std::move(plain), tls);
  const std::size_t used = co_await stream.async_handshake(
      net::ssl::stream_base::server, buffer.data(), net::redirect_error(net::use_awaitable, error));
  if (error) co_return;
  buffer.consume(used);
  co_await Requests(stream, buffer, client);
  beast::get_lowest_layer(stream).expires_after(2s);
  co_await stream.async_shutdown(net::redirect_error(net::use_awaitable, error));
  static_cast<void>(place);
}

awaitable<void> HttpFront::Server::AnswerPlainHttp(beast::tcp_stream& stream,
                                                   beast::flat_buffer& buffer) {
  beast::error_code error;
  http::request_parser<http::empty_body> head;
  head.header_limit(kHeadersLimit);
  stream.expires_after(kHeadersTime);
  co_await http::async_read_header(stream, buffer, head,
                                   net::redirect_error(net::use_awaitable, error));
  if (error) co_return;
  const std::string host(head.get()[http::field::host]);
  const std::string page = "https://" + host + std::string(head.get().target());
  FrontAnswer answer = host.empty() ? answers.Refusal(400, "This server speaks HTTPS only.")
                                    : answers.Refusal(301, "This server speaks HTTPS: " + page);
  if (!host.empty()) std::get<TextAnswer>(answer).set(http::field::location, page);
  co_await Send(stream, answer);
}

template <class Stream>
awaitable<void> HttpFront::Server::Send(Stream& stream, FrontAnswer& answer) {
  const std::uint64_t size =
      std::visit([](auto& given) { return given.payload_size().value_or(0); }, answer);
  beast::get_lowest_layer(stream).expires_after(TimeFor(size));
  beast::error_code error;
  co_await std::visit(
      [&](auto& given) {
        return http::async_write(stream, given, net::redirect_error(net::use_awaitable, error));
      },
      answer);
}

awaitable<void> HttpFront::Server::Requests(beast::ssl_stream<beast::tcp_stream>& stream,
                                            beast::flat_buffer& buffer, const std::string& client) {
  // A refusal is sent, and what the client still sends meanwhile read for a moment, so that
  // closing with it unread does not reset the connection before the client reads the refusal.
  const auto refuse = [&](TextAnswer refusal) -> awaitable<void> {
    refusal.keep_alive(false);
    FrontAnswer answer = std::move(refusal);
    co_await Send(stream, answer);
    beast::error_code error;
    beast::get_lowest_layer(stream).expires_after(1s);
    char scrap[4096];
    for (std::size_t drained = 0; !error && drained < 64 * 1024;) {
      drained += co_await stream.async_read_some(net::buffer(scrap),
                                                 net::redirect_error(net::use_awaitable, error));
    }
  };
  for (;;) {
    beast::error_code error;
    http::request_parser<http::empty_body> head;
    head.header_limit(kHeadersLimit);
    // The header parser's own bound would refuse a take's length before its body is read.
    head.body_limit(kLargestRequestBody);
    beast::get_lowest_layer(stream).expires_after(kHeadersTime);
    co_await http::async_read_header(stream, buffer, head,
                                     net::redirect_error(net::use_awaitable, error));
    if (error) {
      if (const std::optional<unsigned> status = RefusalFor(error)) {
        co_await refuse(answers.Refusal(*status, error.message()));
      }
      co_return;
    }
    const http::request_header<>& asked = head.get();
    if (std::distance(asked.begin(), asked.end()) > kMostHeaderFields) {
      co_await refuse(answers.Refusal(431, "too many header fields"));
      co_return;
    }
    if (head.chunked()) {
      co_await refuse(answers.Refusal(411, "a body needs its Content-Length"));
      co_return;
    }
    const std::uint64_t length = head.content_length().value_or(0);
    if (length > kLargestRequestBody) {
      co_await refuse(answers.Refusal(413, "the body is too large"));
      co_return;
    }
    std::optional<Allowance::Share> held =
        length > 0 ? bodies.Take(length) : std::optional<Allowance::Share>(std::nullopt);
    std::optional<FrontRequest> request;
    if (length == 0) {
      request.emplace(std::move(head.release().base()));
    } else {
      if (!held) {
        TextAnswer busy = answers.Refusal(503, "busy: send it again in a moment");
        busy.set(http::field::retry_after, "5");
        co_await refuse(std::move(busy));
        co_return;
      }
      http::request_parser<http::string_body> whole(std::move(head));
      whole.body_limit(kLargestRequestBody);
      beast::get_lowest_layer(stream).expires_after(TimeFor(length));
      co_await http::async_read(stream, buffer, whole,
                                net::redirect_error(net::use_awaitable, error));
      if (error) co_return;
      request.emplace(whole.release());
    }
    const bool keepAlive = request->keep_alive();
    // Not one conditional expression: GCC 12 destroys a temporary of one with co_await twice.
    FrontAnswer answer;
    if (FrontAnswers::ForApi(*request)) {
      answer = co_await net::co_spawn(
          workers,
          [&]() -> awaitable<FrontAnswer> { co_return answers.ApiAnswerTo(*request, client); },
          net::use_awaitable);
    } else {
      answer = answers.FileAnswerTo(*request);
    }
    request.reset();
    held.reset();
    std::visit([keepAlive](auto& given) { given.keep_alive(keepAlive); }, answer);
    co_await Send(stream, answer);
    if (!keepAlive || !beast::get_lowest_layer(stream).socket().is_open()) co_return;
  }
}

HttpFront::HttpFront(const std::string& certificate, const std::string& key, ClassApi& api,
                     const FrontFolders& folders)
    : server_(std::make_unique<Server>(certificate, key, api, folders)) {}

HttpFront::~HttpFront() = default;

bool HttpFront::Valid() const {
  return server_->valid;
}

bool HttpFront::Serve(const std::string& address, int port,
                      const std::function<void(int)>& listening) {
  server_->connections.Limit(ConnectionsAllowed());
  beast::error_code error;
  const tcp::endpoint where(net::ip::make_address(address, error),
                            static_cast<unsigned short>(port));
  if (error) return false;
  tcp::acceptor acceptor(server_->io);
  acceptor.open(where.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(where, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) return false;
  listening(acceptor.local_endpoint().port());
  net::co_spawn(server_->io, server_->Accept(std::move(acceptor)), net::detached);
  std::vector<std::thread> threads;
  for (int i = 1; i < kConnectionThreads; ++i) threads.emplace_back([this] { server_->io.run(); });
  server_->io.run();
  for (std::thread& thread : threads) thread.join();
  server_->workers.join();
  return true;
}

void HttpFront::Stop() {
  server_->io.stop();
}

}  // namespace vellumo::server
