// A signal handler may only note the signal; this timer, run by the main loop and by the loops
// of modal dialogs alike, finds the note and writes the recovery copy from there.
#include "window/recovery_wx.h"

#include <wx/timer.h>

#include "shell/recovery.h"

namespace {

constexpr int WATCH_MILLISECONDS = 200;  // how soon a noted signal is acted on

class SignalWatch : public wxTimer {
public:
    void Notify() override {
        if (Recovery_SignalCaught() != 0) {
            Stop();
            Recovery_SignalExit();
        }
    }
};

SignalWatch* watch;  // lives until the process ends

}  // namespace

void RecoveryWatch_Start() {
    Recovery_SignalsInstall();
    Recovery_WatchdogStart();
    if (watch == nullptr) watch = new SignalWatch;
    watch->Start(WATCH_MILLISECONDS);
}
