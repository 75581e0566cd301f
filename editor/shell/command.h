// The command dispatcher of the menu and the accelerators, and the menu's check marks.
// Command numbers are in resources/tables.h.
#pragma once

void Command_Dispatch(int command);  // carry out the command (unknown numbers do nothing), then the check marks
void App_MenuStateUpdate();          // check marks from the current state (also after an info window closes)
