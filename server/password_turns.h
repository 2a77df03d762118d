// Passwords hashed and checked in turns: argon2id holds 64 MiB while it runs, so only a few run at
// once and the rest wait in the order they came; when too many wait already, a try is refused
// (the server is busy) rather than queued without end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace vellumo::server {

class PasswordTurns {
 public:
  PasswordTurns(int atOnce, int mostWaiting);
  // Runs `work` in its turn; false, without running it, when `mostWaiting` wait already.
  bool InTurn(const std::function<void()>& work);
  int Waiting() const;

 private:
  const int atOnce_;
  const int mostWaiting_;
  mutable std::mutex turn_;
  std::condition_variable freed_;
  std::uint64_t nextTicket_ = 0;
  std::uint64_t nextServed_ = 0;
  int running_ = 0;
};

}  // namespace vellumo::server
