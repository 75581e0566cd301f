// Frame pacing with the timer's readings given: frames at the display's rate while something
// happens, a few a second while nothing does, input making the next frame due at once, slow
// frames and pauses, and pacing off.
#include <gtest/gtest.h>

#include "shell/pacing.h"

namespace {

TEST(EditorPacing, TheRefreshRateReportedSetsThePeriodUnlessItIsNotBelievable) {
    static const struct {
        double reported;
        double hz;
    } cases[] = {{60.0, 60.0}, {144.0, 144.0}, {0.0, PACING_DEFAULT_HZ}, {-1.0, PACING_DEFAULT_HZ},
                 {5.0, PACING_DEFAULT_HZ}, {100000.0, PACING_DEFAULT_HZ}};
    for (const auto& c : cases) {
        Pacing_Init(1, c.reported);
        EXPECT_DOUBLE_EQ(Pacing_PeriodGet(), PACING_PERIOD_SHARE / c.hz) << c.reported;
    }
}

TEST(EditorPacing, WhileKeysAreHeldFramesStartOnePeriodApartInARhythm) {
    Pacing_Init(1, 50.0);
    Pacing_HeldSet(1);
    const double period = Pacing_PeriodGet();  // 19 ms
    EXPECT_EQ(Pacing_WaitGet(100.0), 0.0);
    Pacing_FrameStart(100.0);
    EXPECT_NEAR(Pacing_WaitGet(100.004), period - 0.004, 1e-12);
    EXPECT_EQ(Pacing_WaitGet(100.0 + period), 0.0);
    // A frame a little late keeps the rhythm: the next may start one period after the due time.
    Pacing_FrameStart(100.0 + period + 0.002);
    EXPECT_NEAR(Pacing_WaitGet(100.0 + period + 0.002), period - 0.002, 1e-12);
}

TEST(EditorPacing, WithoutInputFramesSlowDownAndInputMakesTheNextOneDueAtOnce) {
    Pacing_Init(1, 60.0);
    const double period = Pacing_PeriodGet();
    const double idle = 1.0 / PACING_IDLE_HZ;
    Pacing_FrameStart(10.0);
    EXPECT_NEAR(Pacing_WaitGet(10.0), idle, 1e-12);
    // Input right after a frame waits for the full rate's period, no more.
    Pacing_InputNote(10.001);
    EXPECT_NEAR(Pacing_WaitGet(10.001), period - 0.001, 1e-12);
    Pacing_InputNote(10.1);
    EXPECT_EQ(Pacing_WaitGet(10.1), 0.0);
    // The full rate for a while after the input, then a few frames a second again.
    Pacing_FrameStart(10.1);
    EXPECT_NEAR(Pacing_WaitGet(10.1), period, 1e-12);
    Pacing_FrameStart(10.1 + PACING_ACTIVE_SECONDS - 0.01);
    EXPECT_NEAR(Pacing_WaitGet(10.1 + PACING_ACTIVE_SECONDS - 0.01), period, 1e-12);
    const double later = 10.1 + PACING_ACTIVE_SECONDS + 0.01;  // the frame due then, a little late
    Pacing_FrameStart(later);
    EXPECT_GT(Pacing_WaitGet(later), idle - period);
    EXPECT_LE(Pacing_WaitGet(later), idle);
    // Keys held without new input keep the full rate.
    Pacing_HeldSet(1);
    Pacing_FrameStart(20.0);
    EXPECT_NEAR(Pacing_WaitGet(20.0), period, 1e-12);
}

TEST(EditorPacing, SlowFramesAndPausesNeverWaitOrCatchUp) {
    Pacing_Init(1, 60.0);
    Pacing_HeldSet(1);
    const double period = Pacing_PeriodGet();
    Pacing_FrameStart(0.0);
    // Frames slower than the period start as soon as the loop comes back.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Pacing_WaitGet(0.05 * i), 0.0) << i;
        Pacing_FrameStart(0.05 * i);
    }
    // After a pause of seconds the next frame starts at once, and the one after it a period later.
    EXPECT_EQ(Pacing_WaitGet(9.0), 0.0);
    Pacing_FrameStart(9.0);
    EXPECT_NEAR(Pacing_WaitGet(9.0), period, 1e-12);
}

TEST(EditorPacing, WithPacingOffEveryTurnDraws) {
    Pacing_Init(0, 60.0);
    Pacing_FrameStart(1.0);
    EXPECT_EQ(Pacing_EnabledGet(), 0);
    EXPECT_EQ(Pacing_WaitGet(1.0), 0.0);
    EXPECT_EQ(Pacing_WaitGet(1.0001), 0.0);
}

}  // namespace
