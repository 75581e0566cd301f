// The one way the program refuses something: an edit, a key or a typed value that was not
// carried out. Each refusal names its reason; nothing was changed by the refused action. Today
// the reason is shown in a warning box once the refusing handler has returned (on standard
// error in a scripted run); where it is shown is decided here alone.
#pragma once

#include <string>

void Refusal_Say(const std::string& reason);  // tell the user why the action was refused
const std::string& Refusal_LastGet();          // reason of the most recent refusal, "" when none
int Refusal_CountGet();                        // refusals said since the last clear
int Refusal_SerialGet();                       // refusals said in this run (never cleared): moves at each one
void Refusal_Clear();                          // forget them (a new level, a test's start)
