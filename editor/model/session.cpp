// The run's shared flags.
#include "model/session.h"

#include "model/input.h"

namespace {

struct SessionState {
    int unattended;         // a --frames run: nothing waits for a person
    int dialogInputActive;  // a value box has the keyboard
    double frameTime;       // previous frame, seconds
};

SessionState session = {0, 0, 0.0};

}  // namespace

int Session_UnattendedGet() { return session.unattended; }
void Session_UnattendedSet(int unattended) { session.unattended = unattended ? 1 : 0; }
int Session_DialogInputActiveGet() { return session.dialogInputActive; }
void Session_DialogInputActiveSet(int active) { session.dialogInputActive = active; }
double Session_FrameTimeGet() { return session.frameTime; }
void Session_FrameTimeSet(double seconds) { session.frameTime = seconds; }
// Tracking runs only while the main window is the active one and no menu or modal dialog runs.
int Session_LevelKeysActiveGet() { return Input_MouseTrackingActiveGet(); }
