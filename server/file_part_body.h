// A Beast body that sends a part of a file, read a piece at a time as it is sent: a class
// fetching a long recording at once does not hold it in memory once for each pupil, and a player
// seeks in it with ranges.
#pragma once

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/file.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>
#include <utility>

namespace vellumo::server {

struct FilePartBody {
  struct value_type {
    boost::beast::file file;
    std::uint64_t first = 0;
    std::uint64_t length = 0;
  };

  static std::uint64_t size(const value_type& body) { return body.length; }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(const boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(boost::beast::error_code& error) {
      left_ = body_.length;
      // A HEAD answer's body has no file behind it.
      if (left_ > 0) body_.file.seek(body_.first, error);
    }

    boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& error) {
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left_, kPiece));
      if (wanted == 0) return boost::none;
      const std::size_t read = body_.file.read(piece_, wanted, error);
      if (error) return boost::none;
      // A file cut short while it is sent ends the answer rather than send what is not there.
      if (read == 0) {
        error = boost::beast::http::error::partial_message;
        return boost::none;
      }
      left_ -= read;
      return std::pair<const_buffers_type, bool>{{piece_, read}, left_ > 0};
    }

   private:
    static constexpr std::size_t kPiece = 16 * 1024;
    value_type& body_;
    std::uint64_t left_ = 0;
    char piece_[kPiece];
  };
};

}  // namespace vellumo::server
