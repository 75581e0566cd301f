// The repeat of held keys at a fixed rate, whatever the display's frame rate: one step at the
// press, then after a short delay steady steps per second, for as long as the key stays down.
// A tap is exactly one step. Time comes from the frames (their lengths in seconds), so a
// scripted clock drives it as the real one does.
#pragma once

constexpr double KEY_REPEAT_DELAY_SECONDS = 0.4;   // from the press to the first repeat
constexpr double KEY_REPEAT_RATE_PER_SECOND = 20.0; // repeats per second after the delay
constexpr int KEY_REPEAT_MAX_STEPS = 4;            // steps one frame may catch up after a stall

// The steps a key takes in this frame: pressed (went down since the last frame), down (still
// down now) and the length of the frame in seconds. Called once per frame for each repeating key.
int KeyRepeat_Steps(int key, int pressed, int down, double frameSeconds);
void KeyRepeat_Reset();  // every key as not held
