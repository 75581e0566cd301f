// "Load GRP": shows the archive path; "Select..." chooses another file; OK (or Enter) confirms it.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/wx.h>

#include "dialogs/loaddialog.h"
#include "window/mainwindow_wx.h"
#include "window/path_wx.h"
#include "window/propertydialog_wx.h"
#include "model/window.h"

// Runs a modal dialog on a working copy of the caller's path. Each accepted file choice replaces
// the copy and the label, and the caller's string is written on OK alone, so a cancel leaves it
// untouched.
int Window_LoadGrpDialog(std::string* path) {
    const PropertyDialog* table = LoadDialog_GrpTable();
    wxWindow* owner = MainWindow_DialogParentGet();
    wxDialog dialog(owner, wxID_ANY, wxString::FromUTF8(table->title));
    PropertyDialog_Build(&dialog, table, nullptr);
    PropertyDialog_CentreOver(&dialog, owner);
    wxStaticText* label = static_cast<wxStaticText*>(dialog.FindWindow(LOADGRP_PATH));
    std::string chosen = *path;
    label->SetLabel(PathToWx(chosen));
    dialog.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent&) {
            // The chooser starts in the folder of the latest choice: /games/a.grp gives /games.
            wxFileName current(PathToWx(chosen));
            // The bracket pattern matches either case of each letter, so a.grp and A.GRP are both
            // listed where matching is case-sensitive.
            wxFileDialog files(&dialog, "Select GRP file", current.GetPath(), wxEmptyString,
                               "Group archives (*.GRP)|*.[Gg][Rr][Pp]", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (files.ShowModal() == wxID_OK) {
                chosen = PathFromWx(files.GetPath());
                label->SetLabel(PathToWx(chosen));
            }
        },
        LOADGRP_SELECT);
    // Enter means OK wherever the keyboard is (the toolkit would press a focused Select...).
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            dialog.EndModal(wxID_OK);
        } else {
            // Without this the hook would swallow every other key, Tab included.
            event.Skip();
        }
    });
    // Stands for any modal result other than wxID_OK.
    int answer = ANSWER_CANCEL;
    if (dialog.ShowModal() == wxID_OK) {
        *path = chosen;
        answer = ANSWER_OK;
    }
    return answer;
}
