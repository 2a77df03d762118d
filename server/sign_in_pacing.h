// Failed sign-ins slowed: after a few wrong passwords for an address or from a client, the next
// try waits, longer each time, up to five minutes; a right one clears the count. Kept in memory:
// a restart forgives, which costs a guesser a restart, not the store a table.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace vellumo::server {

class SignInPacing {
 public:
  static constexpr int kFreeTries = 3;
  static constexpr std::int64_t kLongestWait = 300;
  // Beyond this many addresses and clients counted, those whose wait is over are forgotten: a
  // guesser trying endless addresses does not grow the server without end.
  static constexpr std::size_t kMostKept = 10000;

  // Seconds to wait before `key` may try again at `now`; 0 when it may now.
  std::int64_t WaitFor(const std::string& key, std::int64_t now);
  void Failed(const std::string& key, std::int64_t now);
  void Succeeded(const std::string& key);
  std::size_t Kept() const;

 private:
  struct Tries {
    int failed = 0;
    std::int64_t until = 0;
  };
  mutable std::mutex turn_;
  std::map<std::string, Tries> tries_;
};

}  // namespace vellumo::server
