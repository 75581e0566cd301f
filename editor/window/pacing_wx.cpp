// Frame pacing in the idle loop: the display's refresh rate, the one-shot timer that wakes the
// loop for the next frame, and the start-up of both.
#include "window/pacing_wx.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cmath>

#include "model/input.h"
#include "window/mainwindow_wx.h"
#include "shell/pacing.h"
#include "shell/timer.h"

namespace {

// Wakes the idle loop: the frame it held back is due.
class PacingTimer : public wxTimer {
public:
    void Notify() override { wxWakeUpIdle(); }
};

PacingTimer* timer;  // lives until the process ends

// The refresh rate of the display showing the main window, 0 when it does not say.
double RefreshRate() {
    int index = MainWindow_FrameGet() != nullptr ? wxDisplay::GetFromWindow(MainWindow_FrameGet()) : wxNOT_FOUND;
    wxDisplay display(index != wxNOT_FOUND ? static_cast<unsigned>(index) : 0u);
    return display.IsOk() ? display.GetCurrentMode().GetRefresh() : 0.0;
}

}  // namespace

void FramePacing_Start(int paced) {
    if (timer == nullptr) timer = new PacingTimer;
    // Where the swap does wait for the display, the pacing never holds a frame back (its period
    // is a little shorter); where it cannot, the pacing alone keeps the rate.
    FramePacing_SwapIntervalSet(paced ? 1 : 0);
    Pacing_Init(paced, RefreshRate());
}

int FramePacing_Ready() {
    int ready = 1;
    double now = Timer_SecondsGet();
    int held = Input_LeftDown() || Input_RightDown();
    for (int key = 0; key < KEY_COUNT && !held; ++key) held = Input_KeyDown(key);
    Pacing_HeldSet(held);
    double wait = Pacing_WaitGet(now);
    if (wait > 0.0) {
        ready = 0;
        // (Re)started for the wait from now: nothing depends on whether it still counted down.
        if (timer != nullptr) timer->StartOnce(static_cast<int>(std::ceil(wait * 1000.0)));
    } else {
        Pacing_FrameStart(now);
    }
    return ready;
}

void FramePacing_EventNote(const wxEvent& event) {
    wxEventType type = event.GetEventType();
    // Keys and the mouse, and what changes the windows. Timers (the pacing's own among them), idle
    // turns and the menu updates sent in them are no reason to draw.
    if (event.IsKindOf(wxCLASSINFO(wxKeyEvent)) || event.IsKindOf(wxCLASSINFO(wxMouseEvent)) || type == wxEVT_PAINT ||
        type == wxEVT_SIZE || type == wxEVT_MOVE || type == wxEVT_SHOW || type == wxEVT_ACTIVATE || type == wxEVT_MENU) {
        Pacing_InputNote(Timer_SecondsGet());
        wxWakeUpIdle();
    }
}
