// The library clock: seconds since Clock_Start on the monotonic counter.
#pragma once

void Clock_Start();          // record the counter's frequency and current value
double Clock_SecondsGet();   // seconds elapsed since Clock_Start
