// Crash recovery. While the map has unsaved changes, a copy of it is kept in the folder
// morvane-recovery beside morvane.cfg: the level as a MAP file (PID.map) and its name (PID.name),
// named after the process so that two programs in one folder keep their own copies; each is
// written 0600 to a fresh temporary file and renamed into place, the name first, so a copy is
// complete whenever both are there. The folder is used only while it is a folder of this user
// that nobody else may write; otherwise the user's own morvane-recovery-UID beside it is used
// (made 0700, and kept in use while it is there), and when that one is not private either the
// run goes without copies. Each is said once on standard error. Copies are looked for in both. Only regular files of this user are read, without blocking. The
// copy is written at the first frame with the map modified after the map was saved, loaded or
// made new, then at most every RECOVERY_INTERVAL_SECONDS, and on SIGTERM or SIGHUP; it is
// removed when the map is saved, replaced (New, the loads), back to unmodified (an undo to the
// saved step, a refused drag) or the program ends normally. At a
// later start-up a copy whose process no longer runs is offered back.
#pragma once

#include <string>

constexpr double RECOVERY_INTERVAL_SECONDS = 60.0;  // least time between two copies
constexpr const char* RECOVERY_FOLDER = "morvane-recovery";

// ---- The copy of this process ----
std::string Recovery_FolderGet();  // the folder beside morvane.cfg (or the user's own, see above)
std::string Recovery_LevelPathGet(long pid);  // a process's copy of the level in that folder
std::string Recovery_NamePathGet(long pid);   // and the file holding the map's name
// Writes this process's copy of the world and the map's name; 1 on success (a failure is
// reported on standard error, never in a message box: the user is in the middle of editing).
int Recovery_Write();
// Removes this process's copy, and the folder once empty; the next change is copied at once.
void Recovery_Remove();

// ---- Program hooks ----
// Start-up, once the library runs and before a level named on the command line is loaded:
// for each copy of this user left behind, asks "Restore the unsaved changes to NAME?". Yes loads
// it under its own name, marks it modified and makes it this process's copy (the others wait for
// the next start); No removes it and goes on to the next; any other answer keeps it.
// 1 when a copy was restored (the level on the command line is then not loaded). A run that may
// not ask (Session_UnattendedGet) names the copies on standard error and leaves them as they are.
// A copy named after this process's own number (an earlier process had it) is first moved to a
// number no process can have, so this process's copy never overwrites or removes it.
int Recovery_StartUp();
// The frame, with the timer's reading: writes the copy when the map is modified, no group
// follows the pointer (a paste, a drag of the selection) and no copy was written in the last
// RECOVERY_INTERVAL_SECONDS; removes it once the map is no longer modified.
void Recovery_FrameTick(double now);

// ---- Signals ----
void Recovery_SignalsInstall();  // SIGTERM and SIGHUP only note their number (the program, not tests)
// Starts the watchdog (the program, not tests): a few seconds after a signal that the main loop
// did not act on (it is blocked), it writes the copy of a modified map and
// morvane.cfg itself and ends the process with 128 + the signal's number.
void Recovery_WatchdogStart();
int Recovery_SignalCaught();     // the signal noted, 0 for none
// From the main loop once a signal was noted: puts back a group following the pointer, writes
// the copy of a modified map and ends the
// program. Outside modal dialogs the shut-down is the normal one without the question (the copy
// stays); inside one, whose loop cannot be left from here, morvane.cfg is written and the
// process ends at once with 128 + the signal's number.
void Recovery_SignalExit();
