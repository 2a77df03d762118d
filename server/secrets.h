// The server's secrets: passwords kept as argon2id hashes, tokens (sessions, devices, class codes)
// made from the system's random source, and kept only as their hashes, so that a copy of the store
// gives no one a way in.
#pragma once

#include <string>
#include <string_view>

namespace vellumo::server {

// Throws when the library cannot start (no random source).
void StartSecrets();

std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, const std::string& hash);

// 32 random bytes as 64 hexadecimal digits: a session's or a device's token.
std::string NewToken();
// A class's code, for pupils to type: 8 letters and digits with none that look alike.
std::string NewClassCode();
// The code one teacher gives another to sign up: 12 of the same (60 bits), for a guess not to find.
std::string NewInvitationCode();
// What the store keeps of a token (BLAKE2b, hexadecimal).
std::string TokenHash(std::string_view token);
// SHA-256 of `bytes`, hexadecimal: a take's name.
std::string ContentHash(std::string_view bytes);
// Whether `a` equals `b`, in time that does not tell where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace vellumo::server
