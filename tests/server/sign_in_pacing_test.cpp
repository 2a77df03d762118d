// Tries at a secret slowed by key, counted as they begin; and passwords hashed a few at a time,
// the rest waiting in turn, none beyond a bound.
#include "server/sign_in_pacing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "server/password_turns.h"

namespace vellumo::server {
namespace {

// A wrong try by `key` at `now`: the seconds it was told to wait (0: it was checked).
std::int64_t WrongTry(SignInPacing& pacing, const std::string& key, std::int64_t now) {
  const std::int64_t wait = pacing.Begin(key, now);
  if (wait == 0) pacing.Ended(key, SignInPacing::Outcome::kWrong);
  return wait;
}

TEST(SignInPacing, WaitsLongerEachTimeAndForgetsOnlyWhatIsOver) {
  SignInPacing pacing({});
  std::int64_t now = 1000;
  for (int i = 0; i < SignInPacing::kFreeTries; ++i) EXPECT_EQ(WrongTry(pacing, "a", now), 0);
  EXPECT_EQ(WrongTry(pacing, "a", now), 1);
  now += 1;
  EXPECT_EQ(WrongTry(pacing, "a", now), 0);
  EXPECT_EQ(WrongTry(pacing, "a", now), 2);
  for (int i = 0; i < 20; ++i) now += WrongTry(pacing, "a", now);
  EXPECT_EQ(WrongTry(pacing, "a", now), SignInPacing::kLongestWait);
  // Endless addresses tried once each: the count stays bounded, and "a" is not forgotten.
  for (std::size_t i = 0; i < 3 * SignInPacing::kMostKept; ++i) {
    WrongTry(pacing, std::to_string(i), now);
  }
  EXPECT_LE(pacing.Kept(), SignInPacing::kMostKept + 1);
  EXPECT_EQ(WrongTry(pacing, "a", now), SignInPacing::kLongestWait);
}

TEST(SignInPacing, ATryCountsFromItsBeginningAndOnlyAFewAreInFlight) {
  SignInPacing pacing({5, 2});
  // Two begun and not ended: a third waits for them, though none was found wrong yet.
  EXPECT_EQ(pacing.Begin("a", 0), 0);
  EXPECT_EQ(pacing.Begin("a", 0), 0);
  EXPECT_EQ(pacing.Begin("a", 0), SignInPacing::kInFlightWait);
  pacing.Ended("a", SignInPacing::Outcome::kWrong);
  pacing.Ended("a", SignInPacing::Outcome::kWrong);
  const struct {
    const char* name;
    SignInPacing::Outcome outcome;
    int freeLeft;  // wrong tries "a" may still make at once after it
  } kCases[] = {
      {"a wrong try stays counted", SignInPacing::Outcome::kWrong, 2},
      {"a try not checked is taken back", SignInPacing::Outcome::kTakenBack, 3},
      {"a right one clears the count", SignInPacing::Outcome::kRight, 5},
  };
  for (const auto& c : kCases) {
    SignInPacing one({5, 2});
    for (int i = 0; i < 2; ++i) WrongTry(one, "a", 0);
    ASSERT_EQ(one.Begin("a", 0), 0);
    one.Ended("a", c.outcome);
    int free = 0;
    while (WrongTry(one, "a", 0) == 0) ++free;
    EXPECT_EQ(free, c.freeLeft) << c.name;
  }
}

TEST(PacedTry, GoesAheadOnlyWhenEveryKeyLetsItAndGivesBackWhatARefusalTook) {
  SignInPacing addresses({1, 2});
  SignInPacing accounts({3, 2});
  {
    PacedTry first({{&addresses, "10.0.0.1", true}, {&accounts, "li", false}}, 0);
    EXPECT_EQ(first.Wait(), 0);
    first.Wrong();
  }
  // The address waits: the account is not charged for the try refused.
  PacedTry refused({{&accounts, "li", false}, {&addresses, "10.0.0.1", true}}, 0);
  EXPECT_EQ(refused.Wait(), 1);
  // Right from another address: the account keeps the first wrong try counted, and takes back
  // only its own.
  {
    PacedTry right({{&addresses, "10.0.0.2", true}, {&accounts, "li", false}}, 0);
    ASSERT_EQ(right.Wait(), 0);
    right.Right();
  }
  int free = 0;
  while (WrongTry(accounts, "li", 0) == 0) ++free;
  EXPECT_EQ(free, 2);
  // One left without an outcome (an error on the way) stays counted.
  { PacedTry failed({{&addresses, "10.0.0.3", true}}, 0); }
  EXPECT_EQ(PacedTry({{&addresses, "10.0.0.3", true}}, 0).Wait(), 1);
}

// Work that holds its turn until let go, and says how many held one at once at most.
struct HeldWork {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int most = 0;
  bool letGo = false;
  void operator()() {
    std::unique_lock<std::mutex> lock(mutex);
    most = std::max(most, ++running);
    changed.notify_all();
    changed.wait(lock, [this] { return letGo; });
    --running;
  }
  void WaitUntilRunning(int count) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return running == count; });
  }
  void LetGo() {
    const std::lock_guard<std::mutex> lock(mutex);
    letGo = true;
    changed.notify_all();
  }
};

TEST(PasswordTurns, AFewRunAtOnceTheRestWaitAndBeyondTheBoundAreRefused) {
  PasswordTurns turns(2, 3);
  HeldWork work;
  std::atomic<int> ran{0};
  std::vector<std::thread> tries;
  for (int i = 0; i < 5; ++i) {
    tries.emplace_back([&] {
      if (turns.InTurn([&] { work(); })) ++ran;
    });
  }
  work.WaitUntilRunning(2);
  while (turns.Waiting() < 3) std::this_thread::yield();
  bool refusedRan = false;
  EXPECT_FALSE(turns.InTurn([&] { refusedRan = true; }));
  EXPECT_FALSE(refusedRan);
  work.LetGo();
  for (std::thread& one : tries) one.join();
  EXPECT_EQ(ran.load(), 5);
  EXPECT_EQ(work.most, 2);
  EXPECT_EQ(turns.Waiting(), 0);
}

}  // namespace
}  // namespace vellumo::server
