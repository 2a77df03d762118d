// FNV-1a, 64 bits: a short, stable name for something long (a path and its stamp, a lesson's
// lines), for cache files. Given the hash so far, it goes on over more bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace vellumo {

inline constexpr std::uint64_t kFnvStart = 14695981039346656037ULL;

inline std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnvStart) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace vellumo
