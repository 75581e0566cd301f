// Held-key repeat by elapsed time: the steps due after t seconds down are 1 at the press, and
// 1 + floor((t - delay) * rate) more once t reaches the delay.
#include "model/keyrepeat.h"

#include <algorithm>
#include <cmath>

#include "model/input.h"

namespace {

struct KeyHold {
    int active;     // the key is held since a press this family saw
    double seconds; // how long it has been down since that press
    int steps;      // steps taken since the press
};

struct KeyRepeatState {
    KeyHold keys[KEY_COUNT];
};

KeyRepeatState keyRepeat;

int StepsDue(double seconds) {
    int due = 1;
    if (seconds >= KEY_REPEAT_DELAY_SECONDS) {
        due += 1 + static_cast<int>(std::floor((seconds - KEY_REPEAT_DELAY_SECONDS) * KEY_REPEAT_RATE_PER_SECOND));
    }
    return due;
}

}  // namespace

int KeyRepeat_Steps(int key, int pressed, int down, double frameSeconds) {
    int steps = 0;
    if (key >= 0 && key < KEY_COUNT) {
        KeyHold& hold = keyRepeat.keys[key];
        if (pressed) {
            hold = KeyHold{down ? 1 : 0, 0.0, 1};
            steps = 1;
        } else if (down && hold.active) {
            hold.seconds += std::max(frameSeconds, 0.0);
            const int due = StepsDue(hold.seconds);
            // After a stall at most a few steps are taken; the others are dropped, not kept for later.
            steps = std::min(due - hold.steps, KEY_REPEAT_MAX_STEPS);
            hold.steps = due;
        } else if (!down) {
            hold = KeyHold{0, 0.0, 0};
        }
    }
    return steps;
}

void KeyRepeat_Reset() { keyRepeat = KeyRepeatState{}; }
