/*
 * Builds the security headers that go with the site's pages. ContentSecurityPolicy reads the HTML
 * files lying directly in the site folder, hashes their inline scripts and names the hashes in
 * script-src; SecurityHeaders sets the finished policy beside the fixed headers. The policy holds
 * for the files as they were at the call, so an inline script changed later is blocked until the
 * policy is built again.
 */
#include "server/page_policy.h"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <set>

namespace vellumo::server {
namespace {

// The base64 SHA-256 of each inline script (a <script> without src) in `html`.
void AddInlineScriptHashes(const std::string& html, std::set<std::string>& hashes) {
  for (std::size_t at = html.find("<script>"); at != std::string::npos;
       at = html.find("<script>", at)) {
    const std::size_t from = at + std::string_view("<script>").size();
    const std::size_t to = html.find("</script>", from);
    if (to == std::string::npos) return;
    unsigned char digest[crypto_hash_sha256_BYTES];
    // The hash is over exactly the bytes between the tags, spaces included: the browser compares
    // it with the script's whole text.
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(html.data() + from),
                       to - from);
    // The length macro counts the closing NUL: 32 digest bytes make 44 characters, so 45 are held.
    char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    hashes.insert(text);
    at = to;
  }
}

}  // namespace

std::string ContentSecurityPolicy(const std::filesystem::path& site) {
  std::set<std::string> hashes;
  std::error_code error;
  // A folder that cannot be read ends the loop by `error` rather than a throw, and the policy then
  // has no hashes.
  for (std::filesystem::directory_iterator entry(site, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() != ".html") continue;
    std::ifstream in(entry->path(), std::ios::binary);
    AddInlineScriptHashes(std::string(std::istreambuf_iterator<char>(in), {}), hashes);
  }
  std::string scripts = "'self' 'wasm-unsafe-eval'";
  for (const std::string& hash : hashes) scripts += " 'sha256-" + hash + "'";
  return "default-src 'self'; script-src " + scripts +
         "; style-src 'self'; img-src 'self' blob: data:; media-src 'self' blob:; "
         "connect-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
         "form-action 'self'; frame-ancestors 'none'";
}

std::vector<std::pair<std::string, std::string>> SecurityHeaders(const std::string& policy) {
  return {{"Content-Security-Policy", policy},
          {"Strict-Transport-Security", "max-age=31536000"},
          {"X-Content-Type-Options", "nosniff"},
          {"X-Frame-Options", "DENY"},
          {"Referrer-Policy", "same-origin"}};
}

}  // namespace vellumo::server
