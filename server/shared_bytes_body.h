// A Beast body that sends bytes held elsewhere and shared: every phone opening the page is sent
// the same gzipped file without a copy of it for each.
#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace vellumo::server {

struct SharedBytesBody {
  // Empty for a HEAD answer.
  using value_type = std::shared_ptr<const std::string>;

  static std::uint64_t size(const value_type& body) { return body ? body->size() : 0; }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(const boost::beast::http::header<isRequest, Fields>&, const value_type& body)
        : body_(body) {}

    void init(boost::beast::error_code&) {}

    boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code&) {
      if (!body_ || body_->empty()) return boost::none;
      return std::pair<const_buffers_type, bool>{boost::asio::buffer(*body_), false};
    }

   private:
    const value_type& body_;
  };
};

}  // namespace vellumo::server
