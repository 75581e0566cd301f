// The "Go To" dialog and the "Find" and "Tags" tool windows on wxWidgets. The windows are
// modeless and owned by the main window; each fills itself from its list (findlist.h) and, as
// it idles, asks the list whether the level changed since (a compare of the level revision), so
// nothing is read from the level while it stays as it is.
#include <algorithm>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/tooldialogs.h"
#include "find/findlist.h"
#include "model/session.h"
#include "shell/command.h"
#include "window/mainwindow_wx.h"
#include "window/propertydialog_wx.h"
#include "window/toolwindow_wx.h"

namespace {

constexpr int TOOL_WINDOW_STYLE = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW;

// The kinds in the order of FindKind, as the choices show them.
const char* const KIND_LABELS[FIND_KIND_COUNT] = {"Sector", "Wall", "Sprite"};
const char* const SCOPE_LABELS[] = {"in the whole level", "in the picked sector", "in the selection"};

int lastGoToKind = FIND_SECTORS;  // the kind the Go To dialog offers first, this run

// A number box tells the frame while it has the keyboard, so keys typed into it do not move the
// camera.
wxTextCtrl* NumberBoxWatch(wxTextCtrl* box) {
    box->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent& e) {
        Session_DialogInputActiveSet(1);
        e.Skip();
    });
    box->Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent& e) {
        Session_DialogInputActiveSet(0);
        e.Skip();
    });
    return box;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

class FindWindow : public wxDialog {
public:
    explicit FindWindow(wxWindow* owner)
        : wxDialog(owner, wxID_ANY, "Find", wxDefaultPosition, wxDefaultSize, TOOL_WINDOW_STYLE) {
        PropertyDialog_Build(this, ToolDialog_Find(), nullptr);
        kind_ = static_cast<wxChoice*>(Control(FINDWINDOW_KIND));
        for (const char* label : {"Sectors", "Walls", "Sprites"}) kind_->Append(label);
        kind_->SetSelection(FIND_WALLS);
        field_ = static_cast<wxChoice*>(Control(FINDWINDOW_FIELD));
        for (int f = 0; f < FIND_FIELD_COUNT; f++) field_->Append(Find_FieldNameGet(f));
        field_->SetSelection(FIND_TEXTURE);
        value_ = NumberBoxWatch(static_cast<wxTextCtrl*>(Control(FINDWINDOW_VALUE)));
        scope_ = static_cast<wxChoice*>(Control(FINDWINDOW_SCOPE));
        for (const char* label : SCOPE_LABELS) scope_->Append(label);
        scope_->SetSelection(FIND_IN_LEVEL);
        summary_ = static_cast<wxStaticText*>(Control(FINDWINDOW_SUMMARY));
        list_ = static_cast<wxListBox*>(Control(FINDWINDOW_LIST));
        replacement_ = NumberBoxWatch(static_cast<wxTextCtrl*>(Control(FINDWINDOW_REPLACEMENT)));

        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(); }, FINDWINDOW_FIND);
        value_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Search(); });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Replace(); }, FINDWINDOW_REPLACE);
        replacement_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Replace(); });
        list_->Bind(wxEVT_LISTBOX, &FindWindow::OnChoose, this);
        list_->Bind(wxEVT_LISTBOX_DCLICK, &FindWindow::OnChoose, this);
        Bind(wxEVT_BUTTON, [](wxCommandEvent&) { FindWindow_Close(); }, FINDWINDOW_CLOSE);
        SetEscapeId(FINDWINDOW_CLOSE);
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { FindWindow_Close(); });
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            FindList_Fresh();
            if (FindList_RevisionGet() != revision_) Fill();
            e.Skip();
        });
    }

    void Fill() {
        revision_ = FindList_RevisionGet();
        summary_->SetLabelText(wxString::FromUTF8(FindList_SummaryGet()));
        wxArrayString lines;
        for (int i = 0; i < FindList_CountGet(); i++) lines.Add(wxString::FromUTF8(FindList_LineGet(i)));
        quiet_ = true;
        list_->Set(lines);
        list_->SetSelection(wxNOT_FOUND);
        quiet_ = false;
    }

    void ValueFocus() { value_->SetFocus(); }

    // The child with a table id (the class's own name hides wxWindow::FindWindow).
    wxWindow* Control(int id) { return wxWindowBase::FindWindow(static_cast<long>(id)); }

    // GTK selects the first line of a list as it first shows it: not the user's choice.
    void ShowQuietly() {
        quiet_ = true;
        Show();
        list_->SetSelection(wxNOT_FOUND);
        quiet_ = false;
    }

private:
    void Search() {
        if (FindList_Run(kind_->GetSelection(), field_->GetSelection(), scope_->GetSelection(), Utf8(value_->GetValue()))) {
            if (replacement_->IsEmpty()) replacement_->ChangeValue(value_->GetValue());
            Fill();
        }
    }

    void Replace() {
        FindList_Replace(Utf8(replacement_->GetValue()));
        Fill();
    }

    void OnChoose(wxCommandEvent& event) {
        int line = event.GetSelection();
        if (!quiet_ && line >= 0 && line < static_cast<int>(list_->GetCount())) {
            FindList_Choose(line);
            if (FindList_RevisionGet() != revision_) Fill();
        }
    }

    wxChoice* kind_;
    wxChoice* field_;
    wxTextCtrl* value_;
    wxChoice* scope_;
    wxStaticText* summary_;
    wxListBox* list_;
    wxTextCtrl* replacement_;
    int revision_ = -1;  // of the list shown
    bool quiet_ = false;  // selections are the toolkit's own (a fill, the first show), not the user's
};

class TagsWindow : public wxDialog {
public:
    explicit TagsWindow(wxWindow* owner)
        : wxDialog(owner, wxID_ANY, "Tags", wxDefaultPosition, wxDefaultSize, TOOL_WINDOW_STYLE) {
        PropertyDialog_Build(this, ToolDialog_Tags(), nullptr);
        list_ = static_cast<wxListBox*>(FindWindow(TAGS_LIST));
        summary_ = static_cast<wxStaticText*>(FindWindow(TAGS_SUMMARY));
        list_->Bind(wxEVT_LISTBOX, &TagsWindow::OnChoose, this);
        list_->Bind(wxEVT_LISTBOX_DCLICK, &TagsWindow::OnChoose, this);
        Bind(wxEVT_BUTTON, [](wxCommandEvent&) { TagsWindow_Close(); }, TAGS_CLOSE);
        SetEscapeId(TAGS_CLOSE);
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { TagsWindow_Close(); });
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            TagList_Fresh();
            if (TagList_RevisionGet() != revision_) Fill();
            e.Skip();
        });
    }

    void Fill() {
        TagList_Fresh();
        revision_ = TagList_RevisionGet();
        summary_->SetLabelText(wxString::FromUTF8(TagList_SummaryGet()));
        wxArrayString lines;
        for (int i = 0; i < TagList_CountGet(); i++) lines.Add(wxString::FromUTF8(TagList_LineGet(i)));
        quiet_ = true;
        list_->Set(lines);
        list_->SetSelection(wxNOT_FOUND);
        quiet_ = false;
    }

    void ShowQuietly() {
        quiet_ = true;
        Show();
        list_->SetSelection(wxNOT_FOUND);
        quiet_ = false;
    }

private:
    void OnChoose(wxCommandEvent& event) {
        int line = event.GetSelection();
        if (!quiet_ && line >= 0 && line < static_cast<int>(list_->GetCount())) TagList_Choose(line);
    }

    wxListBox* list_;
    wxStaticText* summary_;
    int revision_ = -1;
    bool quiet_ = false;  // selections are the toolkit's own (a fill, the first show), not the user's
};

FindWindow* findWindow = nullptr;
TagsWindow* tagsWindow = nullptr;

// Creates the window once, placed beside the main window, forgetting it when the toolkit
// destroys it with its owner.
template <typename W>
void ToolWindowShow(W** window) {
    if (*window == nullptr) {
        *window = new W(MainWindow_FrameGet());
        (*window)->Move(ToolWindow_Placement((*window)->GetSize()));
        (*window)->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == *window) *window = nullptr;
            e.Skip();
        });
        (*window)->Fill();
    }
    if (!(*window)->IsShown()) (*window)->ShowQuietly();
    (*window)->Raise();
}

template <typename W>
void ToolWindowClose(W** window) {
    if (*window != nullptr) {
        W* closing = *window;
        *window = nullptr;
        closing->Destroy();
        Session_DialogInputActiveSet(0);
    }
}

}  // namespace

int GoToDialog_Ask(int* kind, std::string* number) {
    const PropertyDialog* table = ToolDialog_GoTo();
    wxWindow* owner = MainWindow_DialogParentGet();
    wxDialog dialog(owner, wxID_ANY, wxString::FromUTF8(table->title));
    PropertyDialog_Build(&dialog, table, nullptr);
    PropertyDialog_CentreOver(&dialog, owner);
    wxChoice* kinds = static_cast<wxChoice*>(dialog.FindWindow(GOTO_KIND));
    for (const char* label : KIND_LABELS) kinds->Append(label);
    kinds->SetSelection(lastGoToKind);
    wxTextCtrl* box = static_cast<wxTextCtrl*>(dialog.FindWindow(GOTO_NUMBER));
    box->SetFocus();
    dialog.CallAfter([box] { box->SetFocus(); });
    int ok = dialog.ShowModal() == wxID_OK ? 1 : 0;
    if (ok) {
        *kind = kinds->GetSelection();
        *number = Utf8(box->GetValue());
        lastGoToKind = *kind;
    }
    return ok;
}

void FindWindow_Show() {
    ToolWindowShow(&findWindow);
    findWindow->ValueFocus();
}
void FindWindow_Close() {
    ToolWindowClose(&findWindow);
    FindList_Forget();
}
int FindWindow_IsOpen() { return findWindow != nullptr ? 1 : 0; }

void TagsWindow_Show() { ToolWindowShow(&tagsWindow); }
void TagsWindow_Close() {
    ToolWindowClose(&tagsWindow);
    Command_MenuStateUpdate();
}
int TagsWindow_IsOpen() { return tagsWindow != nullptr ? 1 : 0; }

wxPoint ToolWindow_Placement(wxSize size) {
    wxPoint at = wxDefaultPosition;
    wxFrame* frame = MainWindow_FrameGet();
    if (frame != nullptr) {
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
