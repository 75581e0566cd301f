// "Load MAP": the archive's levels in a list, the first selected; typing in the filter box keeps
// the names holding the text; OK, Enter or a double-click takes the selected one.
#include <wx/wx.h>

#include <vector>

#include "dialogs/loaddialog.h"
#include "window/mainwindow_wx.h"
#include "window/propertydialog_wx.h"
#include "model/window.h"
#include "shell/file.h"

int Window_LoadMapDialog(const std::vector<std::string>& names) {
    int chosen = -1;
    const PropertyDialog* table = LoadDialog_MapTable();
    wxWindow* owner = MainWindow_DialogParentGet();
    wxDialog dialog(owner, wxID_ANY, wxString::FromUTF8(table->title));
    PropertyDialog_Build(&dialog, table, nullptr);
    PropertyDialog_CentreOver(&dialog, owner);
    wxListBox* list = static_cast<wxListBox*>(dialog.FindWindow(LOADMAP_LIST));
    wxTextCtrl* filter = static_cast<wxTextCtrl*>(dialog.FindWindow(LOADMAP_FILTER));
    std::vector<int> shown;  // the index in names of each list entry
    auto fill = [&] {
        shown = File_LevelsFilter(names, filter->GetValue().utf8_string());
        wxArrayString entries;
        for (int i : shown) entries.Add(wxString::From8BitData(names[static_cast<size_t>(i)].c_str()));
        list->Set(entries);
        if (!shown.empty()) list->SetSelection(0);
    };
    fill();
    filter->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { fill(); });
    // The arrow keys typed in the filter box walk the list, so the keyboard alone chooses.
    filter->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        const int count = static_cast<int>(list->GetCount());
        const int at = list->GetSelection();
        int next = at;
        if (event.GetKeyCode() == WXK_DOWN) next = at + 1;
        if (event.GetKeyCode() == WXK_UP) next = at - 1;
        if (next != at && next >= 0 && next < count) {
            list->SetSelection(next);
        } else if (next == at) {
            event.Skip();
        }
    });
    list->Bind(wxEVT_LISTBOX_DCLICK, [&dialog](wxCommandEvent&) { dialog.EndModal(wxID_OK); });
    // The filter box takes the keyboard once the dialog is on screen (the toolkit focuses the
    // default button when it shows the dialog).
    filter->SetFocus();
    dialog.CallAfter([filter] { filter->SetFocus(); });
    // Enter chooses the default button even while the list or the box has the focus.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            dialog.EndModal(wxID_OK);
        } else {
            event.Skip();
        }
    });
    if (dialog.ShowModal() == wxID_OK) {
        // OK with nothing selected (no level, or none left by the filter) is a Cancel.
        int selection = list->GetSelection();
        if (selection != wxNOT_FOUND && selection < static_cast<int>(shown.size())) {
            chosen = shown[static_cast<size_t>(selection)];
        }
    }
    return chosen;
}
