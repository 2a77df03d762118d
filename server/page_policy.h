// The headers every answer carries, so that a page of ours runs only its own code, is never
// framed, never sniffed, and is asked for over HTTPS from then on.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vellumo::server {

// The Content-Security-Policy for the page in `site`: its own files alone, its WebAssembly, the
// recordings and downloads it makes in memory, and the inline scripts its HTML files hold now
// (by their hashes, so no other inline script runs).
std::string ContentSecurityPolicy(const std::filesystem::path& site);

// Every answer's security headers, the policy among them.
std::vector<std::pair<std::string, std::string>> SecurityHeaders(const std::string& policy);

}  // namespace vellumo::server
