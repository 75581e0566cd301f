// A modal wxDialog built from a dialog template of shell/tables.h: client size and
// controls placed in dialog units, centred over its owner.
#pragma once

#include <wx/dialog.h>

#include "shell/tables.h"

class TemplateDialog : public wxDialog {
public:
    TemplateDialog(wxWindow* owner, const DialogTemplate& layout);
    wxWindow* ControlGet(int id);  // the control of the template's id, null for none
};
