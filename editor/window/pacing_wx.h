// The idle loop's side of frame pacing: the swap synchronised to the display where the driver
// allows, and a timer that wakes the loop when the next paced frame is due.
#pragma once

#include <wx/event.h>

// After start-up, with the drawing area's GL context current: paced (1) or as fast as the loop
// turns (0: --no-vsync and --frames), with the swap interval set to match.
void FramePacing_Start(int paced);
// From the idle handler before a frame: 1 when the frame may be drawn now; otherwise 0, and
// the loop is woken when it may.
int FramePacing_Ready();
// From the application's event filter, for every event: input, and changes of the windows that
// want the drawing area drawn again, make the next frame due at once.
void FramePacing_EventNote(const wxEvent& event);
// Sets the swap interval of the current GLX drawable (1: wait for the display's refresh, 0:
// present at once) through whichever swap-control extension the driver offers; 1 when one did.
int FramePacing_SwapIntervalSet(int interval);
