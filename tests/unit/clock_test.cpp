#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "world/clock.h"

TEST(Clock, SecondsCountFromStartAndNeverRunBackwards) {
    Clock_Start();
    double first = Clock_SecondsGet();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double second = Clock_SecondsGet();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second - first, 0.015);
    EXPECT_LT(second, 5.0);
    Clock_Start();
    EXPECT_LT(Clock_SecondsGet(), second);
}
