// The application object: start-up in OnInit, the idle-time frame, the event filter that fills
// the key table from every window of the program and carries out the Ctrl accelerators, and
// main(), which reads the command line before the toolkit starts.
#include <wx/glcanvas.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/tables.h"
#include "shell/app.h"
#include "shell/command.h"
#include "shell/keyroute.h"
#include "shell/textundo.h"
#include "model/input.h"
#include "window/input_wx.h"
#include "window/mainwindow_wx.h"
#include "shell/options.h"
#include "window/pacing_wx.h"
#include "shell/recovery.h"
#include "window/recovery_wx.h"
#include "model/window.h"
#include "common/heap_policy.h"

namespace {

AppOptions appOptions;  // from the command line

class MorvaneApp : public wxApp {
public:
    bool OnInit() override {
        // Numbers in texts (the overlay) are printed the same whatever the user's locale.
        std::setlocale(LC_NUMERIC, "C");
        MainWindow_ModalHookRegister();
        Bind(wxEVT_IDLE, &MorvaneApp::OnIdle, this);
        RecoveryWatch_Start();
        bool started = App_StartUp(appOptions) != 0;
        if (started) FramePacing_Start(appOptions.frames == 0 && appOptions.unpaced == 0);
        return started;
    }

    int FilterEvent(wxEvent& event) override {
        FramePacing_EventNote(event);
        int result = Event_Skip;
        wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN) {
            result = KeyDown(static_cast<wxKeyEvent&>(event));
        } else if (type == wxEVT_SET_FOCUS) {
            wxTextCtrl* box = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
            if (box != nullptr) TextUndo_Focus(box, box->GetValue().utf8_string());
        } else if (type == wxEVT_KEY_UP) {
            wxKeyEvent& key = static_cast<wxKeyEvent&>(event);
            Input_DeviceKeyUp(key.GetRawKeyFlags(), Input_KeyFromToolkit(key.GetKeyCode()));
        } else if (type == wxEVT_ACTIVATE || type == wxEVT_ACTIVATE_APP) {
            // Which window is active is known only once the toolkit has finished the change.
            if (!activationCheckPending) {
                activationCheckPending = 1;
                CallAfter([this] {
                    activationCheckPending = 0;
                    MainWindow_ActivationCheck();
                });
            }
        }
        return result;
    }

private:
    // What kind of control the key event went to: text and lists keep their editing keys.
    static int FocusKind(wxObject* object) {
        int focus = FOCUS_VIEW;
        if (wxDynamicCast(object, wxTextCtrl) != nullptr || wxDynamicCast(object, wxComboBox) != nullptr ||
            wxDynamicCast(object, wxSpinCtrl) != nullptr || wxDynamicCast(object, wxSpinCtrlDouble) != nullptr) {
            focus = FOCUS_TEXT;
        } else if (wxDynamicCast(object, wxListBox) != nullptr || wxDynamicCast(object, wxListCtrl) != nullptr ||
                   wxDynamicCast(object, wxChoice) != nullptr) {
            focus = FOCUS_LIST;
        }
        return focus;
    }

    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) in a value box the toolkit gives no undo: the text
    // goes back as if typed, so the record follows. 1 when the box's text was replaced.
    static int TextUndo(wxKeyEvent& event, int key) {
        wxTextCtrl* box = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
        int done = 0;
        if (box != nullptr && !box->CanUndo()) {
            const std::string current = box->GetValue().utf8_string();
            std::string restore;
            const int redo = key == KEY_LETTER('Y') || event.ShiftDown();
            done = redo ? TextUndo_Redo(box, current, &restore) : TextUndo_Undo(box, current, &restore);
            if (done) {
                box->SetValue(wxString::FromUTF8(restore.c_str()));
                box->SetInsertionPointEnd();
            }
        }
        return done;
    }

    int KeyDown(wxKeyEvent& event) {
        int result = Event_Skip;
        int key = Input_KeyFromToolkit(event.GetKeyCode());
        unsigned int device = event.GetRawKeyFlags();
        int control = event.RawControlDown() ? 1 : 0;
        int alt = event.AltDown() ? 1 : 0;
        int command = 0;
        int route = KeyRoute_Get(key, control, alt, event.ShiftDown() ? 1 : 0, FocusKind(event.GetEventObject()),
                                 &command);
        // Accelerators act whichever window of the program has the focus, but never while a
        // modal dialog runs: a command there would run inside the dialog's own handler.
        if (route == KEY_ROUTE_COMMAND && (!App_RunningGet() || App_ModalActiveGet())) route = KEY_ROUTE_LEVEL;
        if (route == KEY_ROUTE_COMMAND) {
            int repeat = Input_DeviceKeyHeld(device);
            Input_DeviceKeyDown(device, key, 1);
            // Run after the key event is done; marking it processed keeps the menu's own
            // accelerator from acting a second time. An auto-repeat does not act again.
            if (!repeat) {
                CallAfter([command] {
                    if (App_RunningGet() && !App_ModalActiveGet()) Command_Dispatch(command);
                });
            }
            result = Event_Processed;
        } else if (route == KEY_ROUTE_CONTROL) {
            // The physical key is followed (its release), but the key table never sees it.
            if (!App_ModalActiveGet()) Input_DeviceKeyDown(device, key, 1);
            if (control && (key == KEY_LETTER('Z') || key == KEY_LETTER('Y')) && TextUndo(event, key)) {
                result = Event_Processed;
            }
        } else if (!App_ModalActiveGet()) {
            Input_DeviceKeyDown(device, key, control || alt);
        }
        return result;
    }

    void OnIdle(wxIdleEvent& event) {
        if (App_RunningGet() && !App_RenderPausedGet() && !inFrame && MainWindow_FrameGet() != nullptr &&
            FramePacing_Ready()) {
            inFrame = 1;
            if (appOptions.frames > 0 && framesDrawn == 0) benchStart = std::chrono::steady_clock::now();
            App_Frame();
            inFrame = 0;
            ++framesDrawn;
            if (appOptions.frames > 0 && framesDrawn == appOptions.frames) BenchReport();
            event.RequestMore();
        }
    }

    void BenchReport() {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - benchStart).count();
        double mean = seconds / framesDrawn;
        std::printf("morvane: %d frames, mean frame time %.4f ms, %.1f frames per second\n", framesDrawn,
                    mean * 1000.0, mean > 0.0 ? 1.0 / mean : 0.0);
        std::fflush(stdout);
        Window_MainClose();
    }

    int inFrame = 0;                 // guards the frame against re-entry
    int activationCheckPending = 0;  // an activation check is queued
    int framesDrawn = 0;             // frames since start-up
    std::chrono::steady_clock::time_point benchStart;  // first frame of --frames
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(MorvaneApp);

int main(int argc, char** argv) {
    int status = 0;
    std::string text;
    int parsed = Options_Parse(argc, argv, &appOptions, &text);
    if (parsed == OPTIONS_EXIT) {
        std::fputs(text.c_str(), stdout);
    } else if (parsed == OPTIONS_BAD) {
        std::fputs(text.c_str(), stderr);
        status = 2;
    } else if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "morvane: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
        status = 1;
    } else {
        HeapPolicy_FramesSet();
        // The GL canvas and the cursor calls need X11; on a Wayland session that is XWayland.
        // A backend the user chose is kept.
        setenv("GDK_BACKEND", "x11", 0);
        // The toolkit sees no arguments of ours: a level named like a toolkit option stays ours.
        char* toolkitArgv[] = {argv[0], nullptr};
        int toolkitArgc = 1;
        status = wxEntry(toolkitArgc, toolkitArgv) == 0 ? 0 : 1;
        if (Recovery_SignalCaught() != 0) status = 128 + Recovery_SignalCaught();
    }
    return status;
}
