// Library clock on std::chrono::steady_clock, the monotonic high-resolution counter.
#include "world/clock.h"

#include <chrono>
#include <cstdint>

namespace {

struct ClockState {
    double frequency;    // counter ticks per second
    int64_t startTicks;  // counter value recorded by Clock_Start
    int fixed;           // 1 while a fixed reading replaces the counter
    double fixedSeconds; // that reading
};

ClockState clockState;

int64_t Clock_TicksNow() {
    return static_cast<int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

void Clock_Start() {
    using Period = std::chrono::steady_clock::period;
    clockState.frequency = static_cast<double>(Period::den) / static_cast<double>(Period::num);
    clockState.startTicks = Clock_TicksNow();
}

double Clock_SecondsGet() {
    double seconds = 0.0;
    if (clockState.fixed) {
        seconds = clockState.fixedSeconds;
    } else if (clockState.frequency > 0.0) {
        seconds = static_cast<double>(Clock_TicksNow() - clockState.startTicks) / clockState.frequency;
    }
    return seconds;
}

void Clock_FixedSet(double seconds) {
    clockState.fixed = 1;
    clockState.fixedSeconds = seconds;
}

void Clock_FixedClear() { clockState.fixed = 0; }
