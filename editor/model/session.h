// The run's shared flags: what the window layer and the start-up set and every layer reads.
#pragma once

// 1 in a scripted run (--frames): no window may wait for a person, so every message, question,
// notice and dialog is left out, the reason goes to standard error instead, and a refused level
// or archive ends the run with a non-zero status. Start-up sets it from the options; tests set
// it directly.
int Session_UnattendedGet();
void Session_UnattendedSet(int unattended);
int Session_DialogInputActiveGet();         // a value box of an info window has the keyboard (3D navigation skipped)
void Session_DialogInputActiveSet(int active);
double Session_FrameTimeGet();              // duration of the previous frame, seconds
void Session_FrameTimeSet(double seconds);  // the frame sets it; tests and the soak driver set a fixed step
// 1 while the main window is active and the pointer is tracked. The level-editing keys (the
// property keys of the 3D view; Insert, Delete, S, Space, J, F of the 2D view) act only then:
// they act at the cursor, so a key typed into another window must not edit the level.
int Session_LevelKeysActiveGet();
