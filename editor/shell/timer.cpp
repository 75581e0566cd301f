// The frame timer on the steady clock.
#include "shell/timer.h"

#include <chrono>

namespace {

std::chrono::steady_clock::time_point timerStart;  // taken by Timer_Init
int scripted;           // 1 while a test gives the time
double scriptedSeconds; // the time it gives

}  // namespace

void Timer_Init() {
    timerStart = std::chrono::steady_clock::now();
    scripted = 0;
}

double Timer_SecondsGet() {
    return scripted ? scriptedSeconds
                    : std::chrono::duration<double>(std::chrono::steady_clock::now() - timerStart).count();
}

void Timer_ScriptedSet(double seconds) {
    scripted = 1;
    scriptedSeconds = seconds;
}
