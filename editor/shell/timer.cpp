// The frame timer on the steady clock.
#include "shell/timer.h"

#include <chrono>

namespace {

std::chrono::steady_clock::time_point timerStart;  // taken by Timer_Init

}  // namespace

void Timer_Init() { timerStart = std::chrono::steady_clock::now(); }

double Timer_SecondsGet() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - timerStart).count();
}
