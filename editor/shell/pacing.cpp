// Frame pacing: when the next frame may start.
#include "shell/pacing.h"

namespace {

struct PacingState {
    int enabled;       // frames are paced
    double period;     // seconds between frame starts at the full rate
    double due;        // when the next frame may start (timer seconds)
    int started;       // a frame has started since Pacing_Init
    int held;          // keys or buttons are held
    double lastInput;  // timer reading of the last input
    int anyInput;      // input has arrived since Pacing_Init
    double lastStart;  // timer reading of the last frame's start
};

PacingState pacing = {0, PACING_PERIOD_SHARE / PACING_DEFAULT_HZ, 0.0, 0, 0, 0.0, 0, 0.0};

}  // namespace

void Pacing_Init(int enabled, double refreshHz) {
    double hz = refreshHz >= PACING_MIN_HZ && refreshHz <= PACING_MAX_HZ ? refreshHz : PACING_DEFAULT_HZ;
    pacing = PacingState{enabled ? 1 : 0, PACING_PERIOD_SHARE / hz, 0.0, 0, 0, 0.0, 0, 0.0};
}

int Pacing_EnabledGet() { return pacing.enabled; }

double Pacing_PeriodGet() { return pacing.period; }

void Pacing_InputNote(double now) {
    pacing.lastInput = now;
    pacing.anyInput = 1;
    // Due at once, but never sooner than the full rate allows: a stream of mouse motion does
    // not draw more frames than the display shows.
    double soonest = pacing.lastStart + pacing.period;
    double due = now > soonest ? now : soonest;
    if (pacing.due > due) pacing.due = due;
}

void Pacing_HeldSet(int held) { pacing.held = held ? 1 : 0; }

double Pacing_WaitGet(double now) {
    double wait = 0.0;
    if (pacing.enabled && pacing.started && now < pacing.due) wait = pacing.due - now;
    return wait;
}

void Pacing_FrameStart(double now) {
    int active = pacing.held || (pacing.anyInput && now - pacing.lastInput < PACING_ACTIVE_SECONDS);
    double period = active ? pacing.period : 1.0 / PACING_IDLE_HZ;
    // On time, the frames keep their rhythm; after a slow frame or a pause the rhythm starts
    // again from now, so no burst of frames catches up on the ones that were not drawn.
    if (pacing.started && now < pacing.due + period) {
        pacing.due += period;
    } else {
        pacing.due = now + period;
    }
    pacing.started = 1;
    pacing.lastStart = now;
}
