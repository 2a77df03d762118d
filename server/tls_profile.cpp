#include "server/tls_profile.h"

#include <openssl/ssl.h>

namespace vellumo::server {
namespace {

// TLS 1.2's suites: ECDHE or DHE, then AES-GCM or ChaCha20-Poly1305; no CBC, no SHA-1 MACs.
constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384:DHE-RSA-CHACHA20-POLY1305";
constexpr const char* kTls13Suites =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

}  // namespace

bool ConfigureTls(boost::asio::ssl::context& context, const std::string& certificate,
                  const std::string& key) {
  SSL_CTX* tls = context.native_handle();
  SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
  // Session tickets are left off: their key would live as long as the process, and a stolen one
  // opens every recorded session.
  SSL_CTX_set_options(tls, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_TICKET);
  SSL_CTX_set_mode(tls, SSL_MODE_RELEASE_BUFFERS);
  SSL_CTX_set_dh_auto(tls, 1);
  return SSL_CTX_set_cipher_list(tls, kTls12Suites) == 1 &&
         SSL_CTX_set_ciphersuites(tls, kTls13Suites) == 1 &&
         SSL_CTX_set1_groups_list(tls, "X25519:prime256v1:secp384r1") == 1 &&
         SSL_CTX_use_certificate_chain_file(tls, certificate.c_str()) == 1 &&
         SSL_CTX_use_PrivateKey_file(tls, key.c_str(), SSL_FILETYPE_PEM) == 1 &&
         SSL_CTX_check_private_key(tls) == 1;
}

}  // namespace vellumo::server
