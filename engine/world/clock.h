// The library clock: seconds since Clock_Start on the monotonic counter.
#pragma once

void Clock_Start();          // record the counter's frequency and current value
double Clock_SecondsGet();   // seconds elapsed since Clock_Start, or the fixed reading while one is set

// For tests (internal, not exported): while a fixed reading is set, Clock_SecondsGet returns it
// instead of the counter, so what depends on the clock (tile animation) is drawn at a known time.
// Clock_Start leaves it in place; Clock_FixedClear returns to the counter.
void Clock_FixedSet(double seconds);
void Clock_FixedClear();
