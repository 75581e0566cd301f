// The main frame for the program's other wxWidgets windows (parent of the info windows and
// dialogs). Keys typed in any window of the program reach the key table and the accelerators
// through the application's event filter, so other windows need no key handling of their own.
#pragma once

#include <wx/frame.h>

wxFrame* MainWindow_FrameGet();  // the main frame; null before it is created and once it closes
wxWindow* MainWindow_DialogParentGet();  // the innermost modal dialog running, else the main frame

// ---- For the application object ----
void MainWindow_ModalHookRegister();  // pause frames around every modal dialog, native ones included
void MainWindow_ActivationCheck();    // tell App_ActivationSet which of the program's windows is active
