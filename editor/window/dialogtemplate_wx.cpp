// Dialogs built from templates. OK and Cancel end the dialog with wxID_OK and wxID_CANCEL
// unless the dialog binds them itself; Escape cancels.
#include "window/dialogtemplate_wx.h"

#include <wx/wx.h>

namespace {

// Maps a template id to the toolkit's id. The constructor and ControlGet both go through it, so a
// control created as wxID_OK is still found by DIALOG_ID_OK.
int ControlIdGet(int id) {
    int result = id;
    if (id == DIALOG_ID_OK) result = wxID_OK;
    if (id == DIALOG_ID_CANCEL) result = wxID_CANCEL;
    if (id < 0) result = wxID_ANY;
    return result;
}

}  // namespace

TemplateDialog::TemplateDialog(wxWindow* owner, const DialogTemplate& layout)
    : wxDialog(owner, wxID_ANY, wxString::FromUTF8(layout.title)) {
    // Dialog units scale with the dialog's font, so sizes and positions are all converted through
    // this dialog.
    SetClientSize(ConvertDialogToPixels(wxSize(layout.width, layout.height)));
    // Table order matters: controls are created in it, and it becomes the Tab order.
    for (int i = 0; i < layout.controlCount; ++i) {
        const DialogControl& c = layout.controls[i];
        wxPoint position = ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = ConvertDialogToPixels(wxSize(c.width, c.height));
        wxString text = wxString::FromUTF8(c.text);
        int id = ControlIdGet(c.id);
        switch (c.kind) {
        case CONTROL_DEFAULT_BUTTON: {
            wxButton* button = new wxButton(this, id, text, position, size);
            button->SetDefault();
            break;
        }
        case CONTROL_BUTTON:
            // The parent dialog owns its children and deletes them, so no pointer is kept.
            new wxButton(this, id, text, position, size);
            break;
        case CONTROL_LABEL:
            // Keeps the template's size whatever text is set later; text too long for it loses its
            // middle.
            new wxStaticText(this, id, text, position, size, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
            break;
        case CONTROL_LIST:
            new wxListBox(this, id, position, size, 0, nullptr, wxLB_SINGLE);
            break;
        case CONTROL_EDIT:
            new wxTextCtrl(this, id, text, position, size);
            break;
        case CONTROL_CHECK:
            new wxCheckBox(this, id, text, position, size);
            break;
        case CONTROL_GROUP:
            new wxStaticBox(this, id, text, position, size);
            break;
        }
    }
    // Centred over the owner (or the screen), keeping the dialog's size.
    wxRect area = owner != nullptr ? owner->GetScreenRect() : wxRect(wxPoint(0, 0), wxGetDisplaySize());
    // The outer size, title bar and borders included, unlike the client size set above.
    wxSize own = GetSize();
    // An owner at x 100, 800 wide, puts a 300 wide dialog at 100 + 250 = 350.
    Move(area.x + (area.width - own.x) / 2, area.y + (area.height - own.y) / 2);
}

wxWindow* TemplateDialog::ControlGet(int id) { return FindWindow(ControlIdGet(id)); }
