// Application state and the frame: flags the window layer and the handlers share.
#pragma once

int App_RenderPausedGet();              // while set, the idle handler draws no frames
void App_RenderPausedSet(int paused);
int App_DialogInputActiveGet();         // a value box of an info window has the keyboard (3D navigation skipped)
void App_DialogInputActiveSet(int active);
double App_FrameTimeGet();              // duration of the previous frame, seconds
void App_FrameTimeSet(double seconds);  // tests and the soak driver set a fixed step
int App_ModifiedGet();                  // the map has unsaved changes
void App_ModifiedSet(int flag);
void App_ViewStateReset();              // velocities 0, picks -1, frame timing 0, edit mode off
void App_Frame();                       // one frame: input snapshot, navigation or edit mode, render, overlay, timing
