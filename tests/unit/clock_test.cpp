#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "world/clock.h"

namespace {

// The library clock runs on the same monotonic counter, so its readings are checked against
// readings of that counter taken around them: no bound depends on how fast the machine is or
// how the test is scheduled.
using Steady = std::chrono::steady_clock;
constexpr double SLACK = 1e-6;  // rounding of two conversions to seconds

double SecondsBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

TEST(Clock, SecondsCountFromStartAndNeverRunBackwards) {
    Steady::time_point starting = Steady::now();
    Clock_Start();
    double first = Clock_SecondsGet();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double second = Clock_SecondsGet();
    Steady::time_point read = Steady::now();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second - first, 0.015);  // the sleep lasts at least 20 ms
    EXPECT_LE(second, SecondsBetween(starting, read) + SLACK);
    // A restart counts from the restart: a reading after it is no more than the time since it began.
    Steady::time_point restarting = Steady::now();
    Clock_Start();
    double restarted = Clock_SecondsGet();
    double sinceRestart = SecondsBetween(restarting, Steady::now());
    EXPECT_GE(restarted, 0.0);
    EXPECT_LE(restarted, sinceRestart + SLACK);
}

TEST(Clock, AFixedReadingReplacesTheCounterUntilCleared) {
    Clock_Start();
    Clock_FixedSet(123.25);
    EXPECT_EQ(Clock_SecondsGet(), 123.25);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(Clock_SecondsGet(), 123.25);
    Clock_Start();  // a restart leaves the fixed reading in place
    EXPECT_EQ(Clock_SecondsGet(), 123.25);
    Clock_FixedSet(0.5);
    EXPECT_EQ(Clock_SecondsGet(), 0.5);
    Steady::time_point restarting = Steady::now();
    Clock_Start();
    Clock_FixedClear();
    double counted = Clock_SecondsGet();
    EXPECT_GE(counted, 0.0);
    EXPECT_LE(counted, SecondsBetween(restarting, Steady::now()) + SLACK);
}
