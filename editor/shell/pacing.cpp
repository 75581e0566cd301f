// Frame pacing: when the next frame may start.
#include "shell/pacing.h"

namespace {

struct PacingState {
    int enabled;    // frames are paced
    double period;  // seconds between frame starts
    double due;     // when the next frame may start (timer seconds)
    int started;    // a frame has started since Pacing_Init
};

PacingState pacing = {0, 1.0 / PACING_DEFAULT_HZ, 0.0, 0};

}  // namespace

void Pacing_Init(int enabled, double refreshHz) {
    double hz = refreshHz >= PACING_MIN_HZ && refreshHz <= PACING_MAX_HZ ? refreshHz : PACING_DEFAULT_HZ;
    pacing = PacingState{enabled ? 1 : 0, PACING_PERIOD_SHARE / hz, 0.0, 0};
}

int Pacing_EnabledGet() { return pacing.enabled; }

double Pacing_PeriodGet() { return pacing.period; }

double Pacing_WaitGet(double now) {
    double wait = 0.0;
    if (pacing.enabled && pacing.started && now < pacing.due) wait = pacing.due - now;
    return wait;
}

void Pacing_FrameStart(double now) {
    // On time, the frames keep their rhythm; after a slow frame or a pause the rhythm starts
    // again from now, so no burst of frames catches up on the ones that were not drawn.
    if (pacing.started && now < pacing.due + pacing.period) {
        pacing.due += pacing.period;
    } else {
        pacing.due = now + pacing.period;
    }
    pacing.started = 1;
}
