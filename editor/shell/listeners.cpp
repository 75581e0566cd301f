// The listeners of the step API's announcements, in the order they are told: the info windows
// fill themselves again from the records that changed, then the menu greys Undo and Redo as the
// history now allows, then the title shows whether the level has unsaved changes. The recovery
// copy and the frame read the modified flag as they run.
#include "model/listeners.h"

#include "dialogs/infofill.h"
#include "shell/command.h"
#include "model/step.h"
#include "shell/title.h"

void Listeners_Hear(const StepChange& change) {
    Info_ChangeHear(change);
    if (change.kinds & CHANGE_HISTORY) Command_HistoryMenuUpdate();
    Title_Update();
}
