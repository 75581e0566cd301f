// The main loop's side of the termination signals: a timer that looks for the one noted.
#pragma once

// Installs the handlers of SIGTERM and SIGHUP and starts the timer, which ends the program
// through Recovery_SignalExit once one was noted (also while a dialog runs its own loop).
void RecoveryWatch_Start();
