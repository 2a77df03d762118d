/*
 * Makes, hashes and compares the server's secrets through libsodium, which StartSecrets has to
 * ready before the rest is used. Tokens are random bytes written as hexadecimal by Hex, while
 * codes people type are drawn letter by letter by TypedCode. Passwords go through a slow, salted
 * hash, and tokens and content through fast ones. Nothing is held between calls.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace vellumo::server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  // sodium_bin2hex ends its text with a zero byte, so 32 bytes need room for 65 characters; the
  // last is dropped here to leave 64.
  hex.pop_back();
  return hex;
}

// `size` letters and digits with none that look alike, for people to type.
std::string TypedCode(int size) {
  static constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string code;
  // The 32 characters give 5 bits each, so 8 make 40 bits; the 1 taken off keeps the array's
  // closing zero from being drawn.
  for (int i = 0; i < size; ++i) code += kLetters[randombytes_uniform(sizeof kLetters - 1)];
  return code;
}

}  // namespace

void StartSecrets() {
  // A second call is harmless: sodium_init then returns 1, and only a negative result is a
  // failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string HashPassword(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  // The text carries its own salt and cost limits, so PasswordMatches needs nothing else, and
  // hashes made under other limits still verify.
  return hash;  // "$argon2id$…"
}

bool PasswordMatches(std::string_view password, const std::string& hash) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

std::string NewClassCode() {
  return TypedCode(8);
}

std::string NewInvitationCode() {
  return TypedCode(12);
}

std::string TokenHash(std::string_view token) {
  unsigned char hash[32];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return Hex(hash, sizeof hash);
}

std::string ContentHash(std::string_view bytes) {
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return Hex(hash, sizeof hash);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Sizes are compared first because sodium_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace vellumo::server
