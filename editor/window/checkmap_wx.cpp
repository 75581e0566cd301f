// The "Check Map" window on wxWidgets: a modeless, resizable tool window owned by the main
// window, filled from the list of checkmap.h, with a choice of the severities it shows. A line chosen by a click, the arrow keys, or a
// double click or Enter on a line goes to CheckMap_Choose; when that replaced the list (the
// level changed since it was checked), the window fills itself again.
#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "dialogs/checkmap.h"
#include "dialogs/tooldialogs.h"
#include "window/mainwindow_wx.h"
#include "window/propertydialog_wx.h"

namespace {

// The filter's choices, in the order of CheckMapFilter.
const char* const FILTER_LABELS[] = {"All findings", "Errors", "Warnings"};

class CheckMapWindow : public wxDialog {
public:
    explicit CheckMapWindow(wxWindow* owner)
        : wxDialog(owner, wxID_ANY, "Check Map", wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW) {
        PropertyDialog_Build(this, ToolDialog_CheckMap(), nullptr);
        summary_ = static_cast<wxStaticText*>(FindWindow(CHECKMAP_SUMMARY));
        list_ = static_cast<wxListBox*>(FindWindow(CHECKMAP_LIST));
        filter_ = static_cast<wxChoice*>(FindWindow(CHECKMAP_FILTER));
        for (const char* label : FILTER_LABELS) filter_->Append(label);
        filter_->SetSelection(CheckMap_FilterGet());

        filter_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            CheckMap_FilterSet(e.GetSelection());
            Fill();
        });
        list_->Bind(wxEVT_LISTBOX, &CheckMapWindow::OnChoose, this);
        list_->Bind(wxEVT_LISTBOX_DCLICK, &CheckMapWindow::OnChoose, this);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            CheckMap_Run();
            Fill();
        }, CHECKMAP_AGAIN);
        Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CheckMapWindow_Close(); }, CHECKMAP_CLOSE);
        // The summary is wrapped again once the list has its new width.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter([this] { SummaryShow(); });
        });
        SetEscapeId(CHECKMAP_CLOSE);
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { CheckMapWindow_Close(); });
    }

    // GTK selects the first line of a list as it first shows it; that selection is not the
    // user's, so it chooses nothing and is taken away again.
    void ShowQuietly() {
        if (!IsShown()) {
            quiet_ = true;
            Show();
            list_->SetSelection(wxNOT_FOUND);
            quiet_ = false;
        }
    }

    void Fill() {
        revision_ = CheckMap_RevisionGet();
        SummaryShow();
        filter_->SetSelection(CheckMap_FilterGet());
        wxArrayString lines;
        for (int i = 0; i < CheckMap_LineCountGet(); i++) lines.Add(wxString::FromUTF8(CheckMap_LineTextGet(i)));
        list_->Set(lines);
    }

private:
    // The summary broken into lines as wide as the list, so a long one ("The level has changed
    // since it was checked: ...") is read whole at any width of the window.
    void SummaryShow() {
        const int width = list_->GetSize().x;
        summary_->SetLabelText(wxString::FromUTF8(CheckMap_SummaryGet()));
        if (width > 0) summary_->Wrap(width);
    }

    // A selection, or a line activated by a double click or Enter (the line under the list's
    // cursor, which need not be selected).
    void OnChoose(wxCommandEvent& event) {
        int line = event.GetSelection();
        if (line >= 0 && line < static_cast<int>(list_->GetCount()) && !quiet_) {
            int now = CheckMap_Choose(line);
            if (CheckMap_RevisionGet() != revision_) Fill();
            list_->SetSelection(now != -1 ? now : wxNOT_FOUND);
        }
    }

    wxStaticText* summary_;
    wxChoice* filter_;
    wxListBox* list_;
    int revision_ = -1;  // of the list shown
    bool quiet_ = false;  // selections are the toolkit's own, not the user's
};

CheckMapWindow* window = nullptr;
wxPoint lastPosition = wxDefaultPosition;  // where the window stood when it was last moved, this run

// Where a new window goes: where the last one stood; else beside the main window, right of it
// or below it, so that the middle of the view, where a chosen record is centred, stays in sight;
// else over the lower part of the display.
wxPoint Placement(wxSize size) {
    wxPoint at = lastPosition;
    wxFrame* frame = MainWindow_FrameGet();
    if (at == wxDefaultPosition && frame != nullptr) {
        wxRect area = wxDisplay(static_cast<unsigned int>(std::max(wxDisplay::GetFromWindow(frame), 0))).GetClientArea();
        wxRect main = frame->GetScreenRect();
        if (main.GetRight() + 1 + size.x <= area.GetRight() + 1) {
            at = wxPoint(main.GetRight() + 1, main.y);
        } else if (main.GetBottom() + 1 + size.y <= area.GetBottom() + 1) {
            at = wxPoint(main.x, main.GetBottom() + 1);
        } else {
            at = wxPoint(area.x, area.GetBottom() + 1 - size.y);
        }
    }
    return at;
}

}  // namespace

void CheckMapWindow_Show() {
    if (window == nullptr) {
        window = new CheckMapWindow(MainWindow_FrameGet());
        window->Move(Placement(window->GetSize()));
        window->Bind(wxEVT_MOVE, [](wxMoveEvent& e) {
            if (window != nullptr && window->IsShown()) lastPosition = window->GetPosition();
            e.Skip();
        });
        // Destroyed with its owner at exit: no dangling pointer is kept.
        window->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == window) window = nullptr;
            e.Skip();
        });
    }
    window->Fill();
    window->ShowQuietly();
    window->Raise();
}

void CheckMapWindow_Close() {
    if (window != nullptr) {
        CheckMapWindow* closing = window;
        window = nullptr;
        closing->Destroy();
    }
}

int CheckMapWindow_IsOpen() { return window != nullptr ? 1 : 0; }
