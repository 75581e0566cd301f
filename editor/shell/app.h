// Application state and the frame: flags the window layer and the handlers share.
#pragma once

#include <string>

// ---- State ----
int App_RenderPausedGet();              // while set, the idle handler draws no frames
void App_RenderPausedSet(int paused);   // an explicit pause of its own, on top of the ones below
// The run's shared flags (unattended, value box input, frame time) are in model/session.h.

// ---- Frame ----
void App_ViewStateReset();              // velocities 0, picks -1, frame timing 0, edit mode off
void App_Frame();                       // one frame: input snapshot, navigation or edit mode, render, overlay, timing
void App_TimingRestart();               // a fresh timing point: the time until now is not one frame's
// The drawing area has this size now (the window layer reports each change): the viewport
// follows it, so the view never reaches past the area the pointer moves over.
void App_DrawingAreaSized(int width, int height);

// ---- Pauses (the window layer reports; frames run only while none holds) ----
// After each activation change: whether one of the program's top-level windows is active,
// and whether the main window is. Losing it releases every key and stops tracking; gaining it
// clears the menu pause.
void App_ActivationSet(int programActive, int mainActive);
void App_MenuOpened();                  // a menu of the menu bar opened (counted); the key table is cleared
void App_MenuClosed();                  // one closed; the key table is read again from the keyboard
void App_MenuPauseClear();              // a command ran: no menu is open any more (read again as at a close)
void App_ModalBegin();                  // a modal dialog starts: frames and tracking pause, keys released
void App_ModalEnd();                    // it ended: keys released again, fresh timing point
int App_ModalActiveGet();               // a modal dialog runs (accelerators do not act)

// ---- Start-up and shut-down ----
struct AppOptions {
    std::string grpPath;   // --grp: the archive for this run, "" for the configured one
    std::string mapName;   // the level to load after start-up, "" for none
    int frames = 0;        // --frames: draw this many frames, print the mean frame time and exit; 0 runs normally
    int unpaced = 0;       // --no-vsync: frames as fast as the loop turns, not paced to the display (benchmarks)
};
// Start-up up to the main loop; 1 when the program runs, 0 after the failure message (the
// window destroyed, the archive module shut down).
int App_StartUp(const AppOptions& options);
// The main window's close: the save question (Cancel: 0, the program goes on); then the
// library's shut-down, morvane.cfg and the archive; 1 when the window may be destroyed.
int App_CloseRequest();
void App_ShutDown();                    // the shut-down without the question (a close that cannot be refused)
int App_RunningGet();                   // between a successful start-up and the shut-down
