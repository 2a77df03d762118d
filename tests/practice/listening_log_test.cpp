// Which stretches of a recording count as heard, read from the play clock alone: playback at any
// speed and on a late clock, but not a pause, a step back or a jump.
#include "practice/listening_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"

namespace vellumo {
namespace {

// One tick of the play clock. The default rate lets a case write {1000} for a reading at normal
// speed.
struct Reading {
  double ms;
  double rate = 1.0;
};

struct LogCase {
  const char* name;
  std::vector<Reading> readings;
  // Time spent listening, not length of recording covered: 2000 ms played at rate 2.0 is 1000
  // here.
  std::int64_t spentMs;
  double shareOfFirstTwoSeconds;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// row's raw bytes.
void PrintTo(const LogCase& row, std::ostream* out) {
  *out << row.name;
}

std::vector<Reading> Steps(double fromMs, double toMs, double stepMs, double rate = 1.0) {
  std::vector<Reading> readings;
  // toMs is itself a reading, since whole-number steps add up exactly in a double: 0 to 2000 by
  // 100 gives 21 readings, so 20 gaps.
  for (double ms = fromMs; ms <= toMs; ms += stepMs) readings.push_back({ms, rate});
  return readings;
}

std::vector<Reading> Joined(std::vector<Reading> first, const std::vector<Reading>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class ListeningLogTest : public testing::TestWithParam<LogCase> {};

TEST_P(ListeningLogTest, CountsWhatPlayedAndTheTimeItTook) {
  const LogCase& row = GetParam();
  ListeningLog log;
  for (const Reading& reading : row.readings) log.Read(reading.ms, reading.rate);
  EXPECT_EQ(log.SpentMs(), row.spentMs);
  EXPECT_NEAR(log.HeardShare(0, 2000), row.shareOfFirstTwoSeconds, 1e-9);
}

// In AJumpIsNotHeard the gaps are 100, 1800 and 100; only the short ones count, so 200 ms are
// spent and the share is 200 / 2000 = 0.1. In HeardTwiceCountsOnce both passes add to the time
// spent, but the share counts the stretch once.
INSTANTIATE_TEST_SUITE_P(
    Playback, ListeningLogTest,
    testing::Values(LogCase{"PlayedThrough", Steps(0, 2000, 100), 2000, 1.0},
                    LogCase{"PausedHalfWayStaysAtItsPlace",
                            Joined(Steps(0, 1000, 100), {{1000}, {1000}}), 1000, 0.5},
                    LogCase{"TwiceTheSpeedTakesHalfTheTime", Steps(0, 2000, 200, 2.0), 1000, 1.0},
                    LogCase{"ALateClockStillCounts", Steps(0, 2000, 1000), 2000, 1.0},
                    LogCase{"AJumpIsNotHeard", {{0}, {100}, {1900}, {2000}}, 200, 0.1},
                    LogCase{"HeardTwiceCountsOnce",
                            Joined(Steps(0, 1000, 100), Steps(0, 1000, 100)), 2000, 0.5},
                    LogCase{"AStepBackIsNotHeard", {{1500}, {500}, {600}}, 100, 0.05}),
    CaseName());

TEST(ListeningLog, ClearingForgetsTheRecordingAndItsEnd) {
  ListeningLog log;
  for (const Reading& reading : Steps(0, 1000, 100)) log.Read(reading.ms, 1.0);
  log.ReachedEnd(1000);
  EXPECT_EQ(log.EndMs(), 1000);
  log.Clear();
  EXPECT_EQ(log.SpentMs(), 0);
  EXPECT_EQ(log.EndMs(), -1);
  EXPECT_EQ(log.HeardShare(0, 1000), 0.0);
  // A gap of 1000 ms at normal speed counts in ALateClockStillCounts, so 0 here shows that Clear
  // dropped the last position too.
  log.Read(2000, 1.0);
  EXPECT_EQ(log.SpentMs(), 0) << "the first reading of a recording is where it starts";
}

TEST(ListeningLog, WhatIsKeptReadsBackAsItWas) {
  ListeningLog log;
  for (const Reading& reading : Joined(Steps(0, 1000, 100), Steps(3000, 3500, 100, 2.0))) {
    log.Read(reading.ms, reading.rate);
  }
  log.ReachedEnd(3500);
  const ListeningLog back = ListeningLog::FromKept(log.KeptBytes());
  EXPECT_EQ(back.SpentMs(), log.SpentMs());
  EXPECT_EQ(back.EndMs(), 3500);
  // The shares must match exactly, with no tolerance; the last range runs past the final reading
  // at 3500.
  for (const auto& [from, to] : {std::pair{0, 1000}, {1000, 3000}, {3000, 3500}, {0, 4000}}) {
    EXPECT_EQ(back.HeardShare(from, to), log.HeardShare(from, to)) << from << "-" << to;
  }
  EXPECT_EQ(ListeningLog::FromKept(ListeningLog().KeptBytes()).SpentMs(), 0);
}

TEST(ListeningLog, AKeptTextThatCannotBeReadIsNothingHeard) {
  // Several texts hold a valid "spent 100" before the bad range, so 0 shows that one bad line
  // rejects the whole text. The ranges fail by running backwards, by a number too big for 32 bits
  // and by not being digits.
  for (const char* kept :
       {"", "heard 2\nspent 100\nend -1\n", "heard 1\nspent -5\nend -1\n",
        "heard 1\nspent 100\nend -1\n7-3\n", "heard 1\nspent 100\nend -1\n0-99999999999\n",
        "heard 1\nspent 100\nend -1\nten-twenty\n", "heard 1\nspent 1e3"}) {
    const ListeningLog log = ListeningLog::FromKept(kept);
    EXPECT_EQ(log.SpentMs(), 0) << kept;
    EXPECT_EQ(log.HeardShare(0, 1000), 0.0) << kept;
  }
}

}  // namespace
}  // namespace vellumo
