// The TLS the class link speaks: TLS 1.2 and 1.3 with forward-secret AEAD suites only (Mozilla's
// "intermediate" profile, which every browser a school has still speaks), no compression, no
// renegotiation, and no buffers held for an idle connection.
#pragma once

#include <boost/asio/ssl/context.hpp>
#include <string>

namespace vellumo::server {

// False when the certificate or its key cannot be read, or they do not belong together.
bool ConfigureTls(boost::asio::ssl::context& context, const std::string& certificate,
                  const std::string& key);

}  // namespace vellumo::server
