// Placeholder entry point until the shell lands.
#include <wx/wx.h>

class MorvaneApp : public wxApp {
public:
    bool OnInit() override { return false; }
};

wxIMPLEMENT_APP(MorvaneApp);
