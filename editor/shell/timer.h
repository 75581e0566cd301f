// The frame timer: seconds on the monotonic clock since Timer_Init.
#pragma once

void Timer_Init();          // the start point is now (and the clock the steady one again)
double Timer_SecondsGet();  // seconds since Timer_Init

// ---- Scripted time (tests drive the frame's timing) ----
void Timer_ScriptedSet(double seconds);  // from now until Timer_Init, Timer_SecondsGet returns seconds
