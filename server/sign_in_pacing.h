// Tries at a secret slowed, by whoever tries (an address, a browser a teacher signed in on before,
// an account): after a few wrong tries the next waits, twice as long each time, up to five
// minutes. A try is counted the moment it begins, before its password is checked, and stays
// counted unless it was right, so tries sent all at once are counted as they come; and only a few
// of one key's tries are checked at a time. Kept in memory: a restart forgives, which costs a
// guesser a restart, not the store a table.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vellumo::server {

class SignInPacing {
 public:
  static constexpr int kFreeTries = 3;
  struct Bounds {
    int freeTries = kFreeTries;  // wrong tries before the first wait
    int mostInFlight = 2;        // tries of one key being checked at once
  };
  static constexpr std::int64_t kLongestWait = 300;
  // A try refused because others of its key are being checked is asked again after this.
  static constexpr std::int64_t kInFlightWait = 1;
  // Beyond this many keys counted, those that neither wait nor are in flight are forgotten: a
  // guesser trying endless addresses does not grow the server without end.
  static constexpr std::size_t kMostKept = 10000;

  explicit SignInPacing(Bounds bounds);

  // A try by `key` at `now`: 0 when it goes ahead (counted as wrong, and in flight, until it
  // ends), else the seconds to wait before the next.
  std::int64_t Begin(const std::string& key, std::int64_t now);
  enum class Outcome {
    kWrong,      // stays counted
    kTakenBack,  // was not checked, or was right where others' wrong tries must stay counted
    kRight,      // clears the key's count
  };
  void Ended(const std::string& key, Outcome outcome);
  std::size_t Kept() const;

 private:
  struct Tries {
    int counted = 0;
    int inFlight = 0;
    std::int64_t lastAt = 0;
  };
  std::int64_t WaitOf(const Tries& tries, std::int64_t now) const;

  Bounds bounds_;
  mutable std::mutex turn_;
  std::map<std::string, Tries> tries_;
};

// One try through several keys at once (an address and an account): it goes ahead only when every
// key lets it, and a key that let it is given its count back when another refused. A try left
// without an outcome (an error on the way) stays counted as wrong.
class PacedTry {
 public:
  struct Key {
    SignInPacing* pacing;
    std::string key;
    // A right password clears this key's count; else it only takes its own try back (an account
    // others guess at keeps their wrong tries counted when its teacher signs in).
    bool rightClears;
  };
  PacedTry(std::vector<Key> keys, std::int64_t now);
  ~PacedTry();
  PacedTry(const PacedTry&) = delete;
  PacedTry& operator=(const PacedTry&) = delete;

  // 0 when the try goes ahead; else the seconds to wait.
  std::int64_t Wait() const { return wait_; }
  void Right();
  void Wrong();
  void NotChecked();

 private:
  // Each key that let the try go ahead ends as `outcomeOf` says.
  template <typename OutcomeOf>
  void End(OutcomeOf outcomeOf);

  std::vector<Key> keys_;
  std::size_t begun_ = 0;  // keys_[0, begun_) let the try go ahead
  std::int64_t wait_ = 0;
  bool ended_ = false;
};

}  // namespace vellumo::server
