// Where the step API's announcements go. Declared here, below every layer that listens, and
// defined by the shell (shell/listeners.cpp), which hands each announcement to the info windows,
// the menu and the title in turn (the recovery copy reads the modified flag as it runs).
#pragma once

#include "model/step.h"

void Listeners_Hear(const StepChange& change);
