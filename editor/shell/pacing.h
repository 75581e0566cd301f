// Frame pacing. With a level shown and no input the idle loop would draw the same frame as fast
// as it turns. Where the driver synchronises the buffer swap to the display's refresh, the swap
// paces the frames; where it cannot (a virtual X server has no refresh at all), frames start no
// more often than the refresh rate allows. While nothing happens (no input for a moment, no key
// or button held) frames slow down to a few a second. Input is never held back: it is recorded
// as it arrives and makes the next frame due at once.
#pragma once

constexpr double PACING_DEFAULT_HZ = 60.0;  // refresh assumed when the display does not report one
constexpr double PACING_MIN_HZ = 20.0;      // a reported refresh outside these is not believed
constexpr double PACING_MAX_HZ = 1000.0;
// Frames may start this much sooner than the refresh period: a swap that does wait for the
// display then never also waits for the pacing, whose timer is coarser than the display's clock.
constexpr double PACING_PERIOD_SHARE = 0.95;
constexpr double PACING_IDLE_HZ = 4.0;         // frames a second while nothing happens
// After the last input frames keep the full rate this long: the camera's motion, which builds up
// and dies away in steps per frame, is over well within it.
constexpr double PACING_ACTIVE_SECONDS = 1.0;

// Pacing on (enabled 1) or off (every idle turn draws: --no-vsync and --frames), for a display
// refreshing refreshHz times a second (0 or a number not believed: PACING_DEFAULT_HZ).
void Pacing_Init(int enabled, double refreshHz);
int Pacing_EnabledGet();
double Pacing_PeriodGet();            // least seconds from one frame's start to the next at the full rate
void Pacing_InputNote(double now);    // input or a change of the windows: the next frame may start now
void Pacing_HeldSet(int held);        // keys or buttons are held: frames keep the full rate
double Pacing_WaitGet(double now);    // seconds from now until a frame may start, 0 when one may start now
void Pacing_FrameStart(double now);   // a frame starts now (timer seconds)
