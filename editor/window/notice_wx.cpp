// The notice window: a message and a list below it, in a modeless window owned by the main
// frame, so the frames go on while it is shown. It opens without taking the keyboard from the
// main window, and closes with its button, Escape or its close box.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "window/mainwindow_wx.h"
#include "model/window.h"

namespace {

constexpr int NOTICE_LIST_WIDTH = 560;   // pixels
constexpr int NOTICE_LIST_HEIGHT = 200;  // pixels
constexpr int NOTICE_BORDER = 10;        // pixels around and between the parts

class NoticeWindow;
NoticeWindow* shown = nullptr;  // the notice on screen, null for none

class NoticeWindow : public wxDialog {
public:
    NoticeWindow(wxWindow* owner, const std::string& caption, const std::string& text, const std::string& list)
        : wxDialog(owner, wxID_ANY, wxString::FromUTF8(caption.c_str()), wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER) {
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text.c_str())), 0, wxALL, NOTICE_BORDER);
        wxTextCtrl* lines = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(list.c_str()), wxDefaultPosition,
                                           wxSize(NOTICE_LIST_WIDTH, NOTICE_LIST_HEIGHT),
                                           wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
        column->Add(lines, 1, wxEXPAND | wxLEFT | wxRIGHT, NOTICE_BORDER);
        column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, NOTICE_BORDER);
        SetSizerAndFit(column);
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
