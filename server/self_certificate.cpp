/*
 * Makes a self-signed certificate with OpenSSL, or finds the one made before, and reads names and
 * a fingerprint back from a PEM file. OwnCertificate returns an existing pair untouched; otherwise
 * it fills in a certificate, signs it, writes both files under temporary names and renames them.
 * CertificateNames and CertificateFingerprint share ReadCertificate and answer empty when nothing
 * can be read, where OwnCertificate throws. OpenSSL objects and files are mostly held by
 * unique_ptr, so a throw on the way frees them.
 */
#include "server/self_certificate.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vellumo::server {
namespace {

// The freeing function is part of the type, so a unique_ptr with this deleter needs no function
// pointer set when it is made.
template <typename T, void (*Free)(T*)>
struct Freed {
  void operator()(T* pointer) const { Free(pointer); }
};
using Key = std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freed<X509, X509_free>>;

struct FileCloser {
  // unique_ptr calls its deleter only for a pointer that is not null, so a failed fopen never
  // reaches fclose.
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void Check(bool done, const char* what) {
  if (!done) throw std::runtime_error(std::string("the certificate cannot be made: ") + what);
}

// Null both when the file cannot be opened and when it holds no readable PEM certificate; callers
// do not tell the two apart.
Certificate ReadCertificate(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  return Certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
}

bool IsAddress(const std::string& name) {
  return name.find_first_not_of("0123456789.") == std::string::npos ||
         name.find(':') != std::string::npos;
}

}  // namespace

CertificateFiles OwnCertificate(const std::filesystem::path& folder,
                                const std::vector<std::string>& names) {
  const CertificateFiles files{folder / "certificate.pem", folder / "key.pem"};
  // Both files must be there: one alone leads to a new pair that replaces it. With `error` passed,
  // a path that cannot be looked at counts as missing instead of throwing.
  std::error_code error;
  if (std::filesystem::exists(files.certificate, error) &&
      std::filesystem::exists(files.key, error)) {
    return files;
  }
  std::filesystem::create_directories(folder);
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "no key");
  Certificate certificate(X509_new());
  Check(certificate != nullptr, "no certificate");
  // Versions are numbered from zero, so 2 means X.509 version 3, the one that may carry extensions
  // such as the alternative names.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[16];
  Check(RAND_bytes(serial, sizeof serial) == 1, "no random serial");
  // With its top bit cleared the serial stays below 2^127, so its DER form fits in 16 bytes with
  // no leading zero to mark it positive.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
  BN_free(number);
  // Valid from an hour ago, so a device whose clock runs a little behind does not find it not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 10L * 365 * 24 * 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(certificate.get());
  const std::string common = names.empty() ? "vellumo-class" : names.front();
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(common.c_str()), -1, -1, 0);
  X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>("Vellumo class link"), -1, -1,
                             0);
  // Issuer and subject are the same, as a self-signed certificate needs; the subject must be
  // complete before it is copied here.
  X509_set_issuer_name(certificate.get(), subject);
  std::string alternatives;
  for (const std::string& name : names) {
    alternatives +=
        (alternatives.empty() ? "" : ",") + std::string(IsAddress(name) ? "IP:" : "DNS:") + name;
  }
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
  if (!alternatives.empty()) {
    X509_EXTENSION* extension =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, alternatives.c_str());
    Check(extension != nullptr, "the names");
    // X509_add_ext adds a copy, so the extension made here is still ours to free.
    X509_add_ext(certificate.get(), extension, -1);
    X509_EXTENSION_free(extension);
  }
  // Signed last, since the signature covers every field and extension set above. X509_sign returns
  // the signature's size, hence the test for more than 0.
  Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing");

  // The key is made readable by its owner alone before anything is written into it.
  const std::filesystem::path keyPart = files.key.string() + ".part";
  const std::filesystem::path certificatePart = files.certificate.string() + ".part";
  {
    // The mask turns fopen's usual 0666 into 0600 for a new file. It belongs to the whole process,
    // so it is put back at once, before the certificate's file is opened.
    const mode_t before = umask(077);
    File keyFile(std::fopen(keyPart.c_str(), "wb"));
    umask(before);
    Check(keyFile != nullptr, "the key's file");
    Check(
        PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "writing the key");
    File certificateFile(std::fopen(certificatePart.c_str(), "wb"));
    Check(certificateFile != nullptr, "the certificate's file");
    Check(PEM_write_X509(certificateFile.get(), certificate.get()) == 1, "writing it");
  }
  // Renamed only after the block's end has closed both files, since stdio may hold back the last
  // bytes until then.
  std::filesystem::rename(keyPart, files.key);
  std::filesystem::rename(certificatePart, files.certificate);
  return files;
}

std::vector<std::string> CertificateNames(const std::filesystem::path& path) {
  const Certificate certificate = ReadCertificate(path);
  if (!certificate) return {};
  std::vector<std::string> names;
  auto* alternatives = static_cast<GENERAL_NAMES*>(
      X509_get_ext_d2i(certificate.get(), NID_subject_alt_name, nullptr, nullptr));
  // A certificate without the extension gives a null list, which skips the loop and leaves the
  // names empty.
  for (int i = 0; alternatives != nullptr && i < sk_GENERAL_NAME_num(alternatives); ++i) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(alternatives, i);
    if (name->type == GEN_DNS) {
      const ASN1_STRING* text = name->d.dNSName;
      names.emplace_back(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
                         static_cast<std::size_t>(ASN1_STRING_length(text)));
    } else if (name->type == GEN_IPADD) {
      const ASN1_OCTET_STRING* bytes = name->d.iPAddress;
      char text[INET6_ADDRSTRLEN] = {};
      const int length = ASN1_STRING_length(bytes);
      if (length == 4 || length == 16) {
        inet_ntop(length == 4 ? AF_INET : AF_INET6, ASN1_STRING_get0_data(bytes), text,
                  sizeof text);
        names.emplace_back(text);
      }
    }
  }
  GENERAL_NAMES_free(alternatives);
  return names;
}

std::string CertificateFingerprint(const std::filesystem::path& path) {
  const Certificate certificate = ReadCertificate(path);
  if (!certificate) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (X509_digest(certificate.get(), EVP_sha256(), digest, &length) != 1) return {};
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    char hex[4];
    // Room for two digits, a colon and the closing zero. The last byte gets no colon, so SHA-256's
    // 32 bytes make 95 characters.
    std::snprintf(hex, sizeof hex, i + 1 < length ? "%02X:" : "%02X", digest[i]);
    text += hex;
  }
  return text;
}

}  // namespace vellumo::server
