/*
 * Callers take numbered tickets and wait until theirs is nextServed_ and fewer than atOnce_ run;
 * turn_ guards the counters but is not held during the work.
 */
#include "server/password_turns.h"

namespace vellumo::server {

PasswordTurns::PasswordTurns(int atOnce, int mostWaiting)
    : atOnce_(atOnce), mostWaiting_(mostWaiting) {}

bool PasswordTurns::InTurn(const std::function<void()>& work) {
  {
    std::unique_lock<std::mutex> turn(turn_);
    // The difference counts those still waiting; running ones have left it.
    if (static_cast<int>(nextTicket_ - nextServed_) >= mostWaiting_) return false;
    const std::uint64_t ticket = nextTicket_++;
    freed_.wait(turn, [&] { return ticket == nextServed_ && running_ < atOnce_; });
    ++nextServed_;
    ++running_;
  }
  // The next in line may be free to start too.
  freed_.notify_all();
  // A destructor frees the place even when `work` throws; otherwise running_ would stay raised and
  // hold up later callers.
  struct Done {
    PasswordTurns& turns;
    ~Done() {
      {
        const std::lock_guard<std::mutex> turn(turns.turn_);
        --turns.running_;
      }
      turns.freed_.notify_all();
    }
  } done{*this};
  work();
  return true;
}

int PasswordTurns::Waiting() const {
  const std::lock_guard<std::mutex> turn(turn_);
  return static_cast<int>(nextTicket_ - nextServed_);
}

}  // namespace vellumo::server
