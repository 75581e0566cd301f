// The notice window: a message and a list below it, in a modeless window owned by the main
// frame, so the frames go on while it is shown. It opens without taking the keyboard from the
// main window, and closes with its button, Escape or its close box.
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "dialogs/tooldialogs.h"
#include "window/mainwindow_wx.h"
#include "window/propertydialog_wx.h"
#include "model/window.h"

namespace {

class NoticeWindow;
NoticeWindow* shown = nullptr;  // the notice on screen, null for none

class NoticeWindow : public wxDialog {
public:
    NoticeWindow(wxWindow* owner, const std::string& caption, const std::string& text, const std::string& list)
        : wxDialog(owner, wxID_ANY, wxString::FromUTF8(caption.c_str()), wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER) {
        PropertyDialog_Build(this, ToolDialog_Notice(), nullptr);
        static_cast<wxStaticText*>(FindWindow(NOTICE_TEXT))->SetLabel(wxString::FromUTF8(text.c_str()));
        static_cast<wxTextCtrl*>(FindWindow(NOTICE_LINES))->ChangeValue(wxString::FromUTF8(list.c_str()));
        SetEscapeId(wxID_OK);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_OK);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    }

    ~NoticeWindow() override {
        if (shown == this) shown = nullptr;
    }
};

}  // namespace

void Window_NoticeShow(const std::string& caption, const std::string& text, const std::string& list) {
    if (shown != nullptr) shown->Destroy();
    shown = nullptr;
    wxWindow* owner = MainWindow_FrameGet();
    if (owner != nullptr) {
        shown = new NoticeWindow(owner, caption, text, list);
        shown->CentreOnParent();
        shown->ShowWithoutActivating();
    } else {
        std::fprintf(stderr, "morvane: %s\n%s\n", text.c_str(), list.c_str());
    }
}
