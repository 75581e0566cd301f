// The frame timer: seconds on the monotonic clock since Timer_Init.
#pragma once

void Timer_Init();          // the start point is now
double Timer_SecondsGet();  // seconds since Timer_Init
