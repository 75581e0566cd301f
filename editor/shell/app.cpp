// Application state shared by the window layer and the handlers. (The frame arrives with the shell.)
#include "shell/app.h"

namespace {

struct AppState {
    int renderPaused;       // frames paused
    int dialogInputActive;  // a value box has the keyboard
    double frameTime;       // previous frame, seconds
    int modified;           // unsaved changes
};

AppState app;

}  // namespace

int App_RenderPausedGet() { return app.renderPaused; }
void App_RenderPausedSet(int paused) { app.renderPaused = paused; }
int App_DialogInputActiveGet() { return app.dialogInputActive; }
void App_DialogInputActiveSet(int active) { app.dialogInputActive = active; }
double App_FrameTimeGet() { return app.frameTime; }
void App_FrameTimeSet(double seconds) { app.frameTime = seconds; }
int App_ModifiedGet() { return app.modified; }
void App_ModifiedSet(int flag) { app.modified = flag; }
void App_ViewStateReset() {}
void App_Frame() {}
