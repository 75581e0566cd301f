// Frame pacing. With a level shown and no input the idle loop would draw the same frame as fast
// as it turns. Where the driver synchronises the buffer swap to the display's refresh, the swap
// paces the frames; where it cannot (a virtual X server has no refresh at all), frames start no
// more often than the refresh rate allows. Input is not held back: it is recorded as it arrives,
// and the next frame, at most one refresh period away, reads it, as with a synchronised swap.
#pragma once

constexpr double PACING_DEFAULT_HZ = 60.0;  // refresh assumed when the display does not report one
constexpr double PACING_MIN_HZ = 20.0;      // a reported refresh outside these is not believed
constexpr double PACING_MAX_HZ = 1000.0;
// Frames may start this much sooner than the refresh period: a swap that does wait for the
// display then never also waits for the pacing, whose timer is coarser than the display's clock.
constexpr double PACING_PERIOD_SHARE = 0.95;

// Pacing on (enabled 1) or off (every idle turn draws: --no-vsync and --frames), for a display
// refreshing refreshHz times a second (0 or a number not believed: PACING_DEFAULT_HZ).
void Pacing_Init(int enabled, double refreshHz);
int Pacing_EnabledGet();
double Pacing_PeriodGet();             // least seconds from one frame's start to the next
double Pacing_WaitGet(double now);     // seconds from now until a frame may start, 0 when one may start now
void Pacing_FrameStart(double now);    // a frame starts now (timer seconds)
