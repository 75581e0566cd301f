// "Load MAP": the archive's levels in a list, the first selected; OK takes the selected one.
#include <wx/wx.h>

#include "window/dialogtemplate_wx.h"
#include "window/mainwindow_wx.h"
#include "model/window.h"

int Window_LoadMapDialog(const std::vector<std::string>& names) {
    int chosen = -1;
    TemplateDialog dialog(MainWindow_DialogParentGet(), DIALOG_LOAD_MAP);
    wxListBox* list = static_cast<wxListBox*>(dialog.ControlGet(LOADMAP_LIST));
    for (const std::string& name : names) list->Append(wxString::From8BitData(name.c_str()));
    if (!names.empty()) list->SetSelection(0);
    // The list takes the keyboard once the dialog is on screen (the toolkit focuses the
    // default button when it shows the dialog).
    list->SetFocus();
    dialog.CallAfter([list] { list->SetFocus(); });
    // Enter chooses the default button even while the list has the focus.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            dialog.EndModal(wxID_OK);
        } else {
            event.Skip();
        }
    });
    if (dialog.ShowModal() == wxID_OK) {
        // OK with nothing selected (an archive without levels) is a Cancel.
        int selection = list->GetSelection();
        if (selection != wxNOT_FOUND) chosen = selection;
    }
    return chosen;
}
