// The server's own certificate, for a school that has none to give: made on first start (an EC
// P-256 key and a self-signed certificate for this machine's names, valid ten years) and kept in
// the data folder, the key readable by the server's user alone. Its fingerprint is what a teacher
// checks when a device first warns of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vellumo::server {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// The certificate and key in `folder`, made there first when they are not; `names` are the host
// names and addresses it is for. Throws when they cannot be made.
CertificateFiles OwnCertificate(const std::filesystem::path& folder,
                                const std::vector<std::string>& names);
// The names and addresses the PEM certificate at `path` is for (its subject's alternative names).
std::vector<std::string> CertificateNames(const std::filesystem::path& path);
// The SHA-256 fingerprint of the PEM certificate at `path`, as browsers show it ("AB:CD:…").
std::string CertificateFingerprint(const std::filesystem::path& path);

}  // namespace vellumo::server
