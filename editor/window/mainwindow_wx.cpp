// The main frame, its menu and its drawing area, the modal-dialog hook, and the window layer's
// functions on them. Behaviour lives in the App_, Command_ and Input_ functions; this file only
// forwards toolkit events to them and carries out what they ask of the toolkit.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/glcanvas.h>
#include <wx/modalhook.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/tables.h"
#include "shell/app.h"
#include "shell/command.h"
#include "model/input.h"
#include "window/input_wx.h"
#include "window/mainwindow_wx.h"
#include "window/path_wx.h"
#include "model/window.h"
#include "model/session.h"

namespace {

constexpr int REALIZE_WAIT_TURNS = 500;  // event-loop turns waited for the drawing area's window
// Command numbers (40001 ...) lie above the toolkit's item ids (below 0x7fff): items carry the
// command less this offset.
constexpr int MENU_ID_OFFSET = 30000;
// Widths of the status bar's fields: the grid's in pixels, the others (negative) share the rest
// in that proportion. A text cut short shows whole as the field's tooltip (the bar's own).
constexpr int STATUS_WIDTHS[STATUS_FIELD_COUNT] = {-4, -4, 60, -3, -3};
constexpr int STATUS_FIELD_MARGIN = 12;  // pixels a field's frame and padding take from its text

int MenuIdOf(int command) { return command - MENU_ID_OFFSET; }

void StatusFieldsRestore(wxStatusBar* bar);

// The drawing area: the GL canvas the library draws on. Mouse buttons count only for presses
// that began inside it; it keeps the mouse captured until both buttons are up.
class DrawingArea : public wxGLCanvas {
public:
    DrawingArea(wxWindow* parent, const wxGLAttributes& attributes)
        : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &DrawingArea::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ButtonSet(e, 0, 1); });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { ButtonSet(e, 0, 0); });
        Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { ButtonSet(e, 1, 1); });
        Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) { ButtonSet(e, 1, 0); });
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { ButtonsRelease(); });
        Bind(wxEVT_SIZE, [](wxSizeEvent& e) {
            App_DrawingAreaSized(e.GetSize().x, e.GetSize().y);
            e.Skip();
        });
        // The pointer's position comes with its motion, so a frame asks the display nothing.
        auto cursor = [](wxMouseEvent& e) {
            Input_LiveCursorSet(e.GetX(), e.GetY());
            e.Skip();
        };
        Bind(wxEVT_MOTION, cursor);
        Bind(wxEVT_LEAVE_WINDOW, cursor);
        // Whole notches of the vertical wheel; a touchpad's fractions add up to them.
        Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
            if (e.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL && e.GetWheelDelta() > 0) {
                wheelRest += e.GetWheelRotation();
                const int notches = wheelRest / e.GetWheelDelta();
                wheelRest -= notches * e.GetWheelDelta();
                Input_LiveCursorSet(e.GetX(), e.GetY());
                if (notches != 0) Input_LiveWheelAdd(notches);
            }
        });
        // Except at an enter: the toolkit drops motion that reached the program before it handled
        // the enter (its motion hints start there), and the enter tells where the pointer came
        // in, which a busy program may handle long after the pointer moved on. Asked once here,
        // the display says where the pointer is now.
        Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
            wxPoint p = ScreenToClient(wxGetMousePosition());
            Input_LiveCursorSet(p.x, p.y);
            e.Skip();
        });
    }

    void ButtonsRelease() {
        down[0] = down[1] = 0;
        Input_LiveButtonSet(0, 0);
        Input_LiveButtonSet(1, 0);
        if (HasCapture()) ReleaseMouse();
    }

private:
    // The frames repaint the area; a paint event only has to be acknowledged.
    void OnPaint(wxPaintEvent&) { wxPaintDC dc(this); }

    void ButtonSet(wxMouseEvent& event, int right, int pressed) {
        Input_LiveCursorSet(event.GetX(), event.GetY());
        if (pressed) {
            if (!HasCapture()) CaptureMouse();
            SetFocus();
        }
        down[right] = pressed;
        Input_LiveButtonSet(right, pressed);
        if (!down[0] && !down[1] && HasCapture()) ReleaseMouse();
        event.Skip();
    }

    int down[2] = {0, 0};  // left and right as this area saw them
    int wheelRest = 0;     // wheel rotation not yet a whole notch
};

class MainFrame : public wxFrame {
public:
    explicit MainFrame(const wxString& title)
        : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)) {
        SetMenuBar(MenuBarBuild());
        CreateStatusBar(STATUS_FIELD_COUNT);
        SetStatusWidths(STATUS_FIELD_COUNT, STATUS_WIDTHS);
        Bind(wxEVT_MENU, [](wxCommandEvent& e) { Command_Dispatch(e.GetId() + MENU_ID_OFFSET); });
        Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) { App_MenuOpened(); });
        Bind(wxEVT_MENU_CLOSE, [](wxMenuEvent&) { App_MenuClosed(); });
        Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
        statusWideTimer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StatusFieldsRestore(GetStatusBar()); });
    }

    wxTimer statusWideTimer;  // runs while a long message has the whole status bar
    wxMenu* recentMenu = nullptr;  // File > Recent Files, filled by Window_RecentMenuSet

private:
    int MenuFill(wxMenu* menu, int at) {
        while (at < MENU_MAIN_COUNT && MENU_MAIN[at].kind != MENU_POPUP_END) {
            const MenuEntry& entry = MENU_MAIN[at];
            if (entry.kind == MENU_POPUP_BEGIN) {
                wxMenu* sub = new wxMenu;
                at = MenuFill(sub, at + 1);
                menu->AppendSubMenu(sub, wxString::FromUTF8(entry.text));
                if (entry.command == COMMAND_RECENT_MENU) recentMenu = sub;
            } else if (entry.kind == MENU_SEPARATOR) {
                menu->AppendSeparator();
            } else if (entry.kind == MENU_CHECK_ITEM) {
                menu->AppendCheckItem(MenuIdOf(entry.command), wxString::FromUTF8(entry.text));
            } else {
                menu->Append(MenuIdOf(entry.command), wxString::FromUTF8(entry.text));
            }
            ++at;
        }
        return at;
    }

    wxMenuBar* MenuBarBuild() {
        wxMenuBar* bar = new wxMenuBar;
        int at = 0;
        while (at < MENU_MAIN_COUNT) {
            if (MENU_MAIN[at].kind == MENU_POPUP_BEGIN) {
                wxMenu* menu = new wxMenu;
                const char* title = MENU_MAIN[at].text;
                at = MenuFill(menu, at + 1);
                bar->Append(menu, wxString::FromUTF8(title));
            }
            ++at;
        }
        return bar;
    }

    void OnClose(wxCloseEvent& event);
};

MainFrame* mainFrame;          // the main frame, null before creation and after close
DrawingArea* drawingArea;      // its one child
wxGLContext* glContext;        // created once the area is on screen
std::vector<wxDialog*> modals; // modal dialogs running, innermost last
wxString mainTitle = "Morvane"; // the title asked for, also before the frame exists
wxString statusTexts[STATUS_FIELD_COUNT];  // the status bar's fields, also before the frame exists

void MainFrame::OnClose(wxCloseEvent& event) {
    if (!App_CloseRequest()) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
        App_ShutDown();
    }
    mainFrame = nullptr;
    drawingArea = nullptr;
    Destroy();
}

// Modal dialogs run their own event loop, in which the toolkit keeps sending idle events:
// frames and tracking pause, and the key table is cleared on the way in and out.
class ModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        // A run nobody watches shows no dialog: it would wait for an answer that never comes.
        if (Session_UnattendedGet()) {
            wxMessageDialogBase* message = dynamic_cast<wxMessageDialogBase*>(dialog);
            wxString text = message != nullptr ? message->GetMessage() : wxString();
            std::fprintf(stderr, "morvane: not shown in a run with --frames: %s%s%s\n",
                         dialog->GetTitle().utf8_str().data(), text.empty() ? "" : ": ", text.utf8_str().data());
            return wxID_CANCEL;
        }
        if (drawingArea != nullptr) drawingArea->ButtonsRelease();
        modals.push_back(dialog);
        App_ModalBegin();
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        auto found = std::find(modals.begin(), modals.end(), dialog);
        if (found != modals.end()) modals.erase(found);
        App_ModalEnd();
        MainWindow_ActivationCheck();
    }
};

ModalHook modalHook;

int ShowModalAnswer(int id) {
    int answer = ANSWER_CANCEL;
    if (id == wxID_YES) answer = ANSWER_YES;
    if (id == wxID_NO) answer = ANSWER_NO;
    if (id == wxID_OK) answer = ANSWER_OK;
    return answer;
}

wxString FileWildcard(int kind) {
    // GTK's patterns are case-sensitive: a bracket per letter matches either case.
    return kind == FILE_KIND_GRP ? "Group archives (*.GRP)|*.[Gg][Rr][Pp]" : "Level files (*.MAP)|*.[Mm][Aa][Pp]";
}

std::string FileDialogRun(const char* title, int kind, const std::string& initial, long style) {
    std::string result;
    wxFileName name(PathToWx(initial));
    wxFileDialog dialog(MainWindow_DialogParentGet(), title, name.GetPath(), name.GetFullName(), FileWildcard(kind),
                        style);
    if (dialog.ShowModal() == wxID_OK) result = PathFromWx(dialog.GetPath());
    return result;
}

}  // namespace

wxFrame* MainWindow_FrameGet() { return mainFrame; }

wxWindow* MainWindow_DialogParentGet() {
    wxWindow* parent = mainFrame;
    if (!modals.empty()) parent = modals.back();
    return parent;
}

void MainWindow_ModalHookRegister() { modalHook.Register(); }

void MainWindow_ActivationCheck() {
    int program = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        wxTopLevelWindow* top = wxDynamicCast(window, wxTopLevelWindow);
        if (top != nullptr && top->IsActive()) program = 1;
    }
    int main = mainFrame != nullptr && mainFrame->IsActive() ? 1 : 0;
    App_ActivationSet(program, main);
}

int Window_MessageBox(const std::string& text, const std::string& caption, int kind) {
    long style = wxOK | wxICON_ERROR;
    if (kind == MESSAGE_WARNING) style = wxOK | wxICON_WARNING;
    if (kind == MESSAGE_INFO) style = wxOK | wxICON_INFORMATION;
    if (kind == MESSAGE_QUESTION_YNC) style = wxYES_NO | wxCANCEL | wxICON_WARNING;
    if (kind == MESSAGE_QUESTION_YN) style = wxYES_NO | wxICON_QUESTION;
    wxMessageDialog dialog(MainWindow_DialogParentGet(), wxString::FromUTF8(text.c_str()),
                           wxString::FromUTF8(caption.c_str()), style);
    return ShowModalAnswer(dialog.ShowModal());
}

namespace {

// The bar in its fields again, each showing its latest text.
void StatusFieldsRestore(wxStatusBar* bar) {
    bar->SetFieldsCount(STATUS_FIELD_COUNT, STATUS_WIDTHS);
    for (int field = 0; field < STATUS_FIELD_COUNT; ++field) bar->SetStatusText(statusTexts[field], field);
}

// A message that does not fit its field takes the whole bar for a while.
void StatusMessageShow(wxStatusBar* bar, wxTimer* wideTimer, const wxString& text) {
    if (bar->GetFieldsCount() != STATUS_FIELD_COUNT) StatusFieldsRestore(bar);
    wxRect field;
    bar->GetFieldRect(STATUS_FIELD_MESSAGE, field);
    if (bar->GetTextExtent(text).GetWidth() + STATUS_FIELD_MARGIN > field.GetWidth()) {
        bar->SetFieldsCount(1);
        bar->SetStatusText(text, 0);
        // Long enough to read it in full without a box to answer; then the bar splits into its fields again.
        wideTimer->StartOnce(STATUS_MESSAGE_HOLD_MS);
    } else {
        wideTimer->Stop();
        bar->SetStatusText(text, STATUS_FIELD_MESSAGE);
    }
}

}  // namespace

void Window_RecentMenuSet(const std::vector<std::string>& labels, const std::vector<int>& found) {
    wxMenu* menu = mainFrame != nullptr ? mainFrame->recentMenu : nullptr;
    if (menu != nullptr) {
        while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
        for (size_t i = 0; i < labels.size(); ++i) {
            const int id = MenuIdOf(COMMAND_RECENT_FIRST + static_cast<int>(i));
            menu->Append(id, wxString::FromUTF8(labels[i].c_str()));
            menu->Enable(id, i < found.size() && found[i] != 0);
        }
    }
}

void Window_StatusSet(int field, const std::string& text) {
    if (field >= 0 && field < STATUS_FIELD_COUNT) {
        statusTexts[field] = wxString::FromUTF8(text.c_str());
        wxStatusBar* bar = mainFrame != nullptr ? mainFrame->GetStatusBar() : nullptr;
        if (bar != nullptr && field == STATUS_FIELD_MESSAGE) {
            StatusMessageShow(bar, &mainFrame->statusWideTimer, statusTexts[field]);
        } else if (bar != nullptr && bar->GetFieldsCount() == STATUS_FIELD_COUNT) {
            bar->SetStatusText(statusTexts[field], field);
        }
    }
}

void Window_StatusMessageClear(const std::string& text) {
    if (statusTexts[STATUS_FIELD_MESSAGE] == wxString::FromUTF8(text.c_str())) {
        wxStatusBar* bar = mainFrame != nullptr ? mainFrame->GetStatusBar() : nullptr;
        statusTexts[STATUS_FIELD_MESSAGE].clear();
        if (bar != nullptr) {
            mainFrame->statusWideTimer.Stop();
            StatusFieldsRestore(bar);
        }
    }
}

int Window_CursorWarp(int x, int y) {
    int moved = 0;
    if (drawingArea != nullptr) {
        drawingArea->WarpPointer(x, y);
        // The warp may be refused (XWayland): say only what really happened.
        wxPoint p = drawingArea->ScreenToClient(wxGetMousePosition());
        moved = p.x == x && p.y == y ? 1 : 0;
        if (moved) Input_LiveCursorSet(x, y);
    }
    return moved;
}

void Window_AreaCursorSet(int shape) {
    if (drawingArea != nullptr) {
        drawingArea->SetCursor(shape == AREA_CURSOR_SIZE_SIDES ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
    }
}

int Window_KeyHeldGet(int key) {
    int code = Input_ToolkitFromKey(key);
    return code != WXK_NONE && wxGetKeyState(static_cast<wxKeyCode>(code)) ? 1 : 0;
}

int Window_MainCreate() {
    int ok = 0;
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    if (!wxGLCanvas::IsDisplaySupported(attributes)) {
        std::fprintf(stderr, "morvane: the display offers no double-buffered RGBA visual with a depth buffer\n");
    } else {
        mainFrame = new MainFrame(mainTitle);
        for (int field = 0; field < STATUS_FIELD_COUNT; ++field) mainFrame->SetStatusText(statusTexts[field], field);
        drawingArea = new DrawingArea(mainFrame, attributes);
        ok = 1;
    }
    return ok;
}

void Window_MainShow() {
    mainFrame->Show();
    mainFrame->Raise();
    drawingArea->SetFocus();
}

void Window_MainDestroy() {
    if (mainFrame != nullptr) mainFrame->Destroy();
    mainFrame = nullptr;
    drawingArea = nullptr;
}

void Window_MainClose() {
    if (mainFrame != nullptr) mainFrame->Close();
}

std::string Window_ToolkitVersionGet() { return wxGetLibraryVersionInfo().GetVersionString().utf8_string(); }

void Window_TitleSet(const std::string& title) {
    mainTitle = wxString::FromUTF8(title.c_str());
    if (mainFrame != nullptr) mainFrame->SetTitle(mainTitle);
}

void Window_MetricsGet(WindowMetrics* out) {
    wxSize screen = wxGetDisplaySize();
    wxRect work = wxGetClientDisplayRect();
    wxSize outer = mainFrame->GetSize();
    wxSize client = mainFrame->GetClientSize();
    *out = WindowMetrics{screen.x, screen.y, work.x, work.y, work.width, work.height,
                         outer.x - client.x, outer.y - client.y};
}

void Window_MainPlace(int x, int y, int width, int height, int areaWidth, int areaHeight) {
    wxSize outer = mainFrame->GetSize();
    wxSize client = mainFrame->GetClientSize();
    int clientWidth = std::min(areaWidth, width - (outer.x - client.x));
    int clientHeight = std::min(areaHeight, height - (outer.y - client.y));
    mainFrame->SetClientSize(clientWidth, clientHeight);
    drawingArea->SetSize(0, 0, clientWidth, clientHeight);
    mainFrame->Move(x, y);
}

void Window_AreaSizeGet(int* width, int* height) {
    wxSize size = drawingArea != nullptr ? drawingArea->GetClientSize() : wxSize(0, 0);
    *width = size.x;
    *height = size.y;
}

void Window_MenuCheck(int command, int checked) {
    if (mainFrame != nullptr && mainFrame->GetMenuBar() != nullptr) {
        wxMenuItem* item = mainFrame->GetMenuBar()->FindItem(MenuIdOf(command));
        if (item != nullptr && item->IsCheckable()) item->Check(checked != 0);
    }
}

void Window_MenuEnable(int command, int enabled) {
    if (mainFrame != nullptr && mainFrame->GetMenuBar() != nullptr) {
        wxMenuItem* item = mainFrame->GetMenuBar()->FindItem(MenuIdOf(command));
        if (item != nullptr) item->Enable(enabled != 0);
    }
}

int Window_GLContextCreate() {
    int ok = 0;
    if (drawingArea != nullptr && glContext == nullptr) {
        // The context needs the area's own window, which exists once the toolkit has realised it.
        for (int turn = 0; drawingArea->GetXWindow() == 0 && turn < REALIZE_WAIT_TURNS; ++turn) wxYield();
        if (drawingArea->GetXWindow() != 0) {
            glContext = new wxGLContext(drawingArea);
            ok = glContext->IsOK() && drawingArea->SetCurrent(*glContext) ? 1 : 0;
            if (!ok) {
                delete glContext;
                glContext = nullptr;
            }
        }
    }
    return ok;
}

int Window_GLMakeCurrent() {
    return drawingArea != nullptr && glContext != nullptr && drawingArea->SetCurrent(*glContext) ? 1 : 0;
}

void Window_GLSwap() {
    if (drawingArea != nullptr) drawingArea->SwapBuffers();
}

void Window_GLContextDestroy() {
    delete glContext;
    glContext = nullptr;
}

std::string Window_FileOpen(int kind, const std::string& initial) {
    return FileDialogRun("Open", kind, initial, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::string Window_FileSave(const std::string& initial) {
    return FileDialogRun("Save as", FILE_KIND_MAP, initial, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}
