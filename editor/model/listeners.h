// Where the step API's announcements go. Declared here, below every layer that listens, and
// defined by the shell (shell/listeners.cpp), which hands each announcement to the info windows,
// the menu, the title and the recovery copy in turn.
#pragma once

#include "model/step.h"

void Listeners_Hear(const StepChange& change);
