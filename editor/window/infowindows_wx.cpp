// The modeless "Sector Info", "Wall Info" and "Sprite Info" windows on wxWidgets. All are one kind
// of window described by a table of hooks into their toolkit-free logic (sectorinfo.h, wallinfo.h,
// spriteinfo.h): the
// window fills its controls from InfoFill records without notifications, so showing a record
// never writes it back, and forwards typing, clicks and choices to the logic.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "dialogs/dialoglayout.h"
#include "model/infowindows.h"
#include "window/propertydialog_wx.h"
#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "window/texturepicker_wx.h"
#include "dialogs/wallinfo.h"
#include "editmode/editmode.h"
#include "morvane/edit.h"
#include "morvane/sector.h"
#include "shell/app.h"
#include "shell/command.h"
#include "shell/config.h"
#include "shell/configextra.h"
#include "window/mainwindow_wx.h"
#include "model/model.h"
#include "model/session.h"

namespace {

class InfoWindow;

// What distinguishes the two windows.
struct InfoKind {
    const PropertyDialog* (*table)();
    int (*settingGet)(int n);                     // where the position and open flag are kept
    void (*settingSet)(int n, int value);
    int configLeft, configTop, configOpen;        // their settings
    int activeMeansInput;                         // the window's activation alone sets dialogInputActive
    void (*fill)(int record, InfoFill* out);
    int (*boxKind)(int id);
    int (*valueApply)(int record, int id, const char* text);
    int (*checkToggle)(int record, int id);
    int (*listCount)(int id);                     // entries of a drop-down list
    const char* (*listText)(int id, int entry);
    int (*listChoose)(int record, int id, int entry);
    int (*usedTiles)(int record, int button, std::vector<int>* tiles);
    int (*textureChoose)(int record, int button, int tile);
    int pickButtons[2];                          // the "..." buttons
    void (*close)();                             // SectorInfo_Close or WallInfo_Close
};

struct InfoState {
    const InfoKind* kind;
    InfoWindow* window;  // the window while it is open, else null
    int shown;           // record shown, -1 for none
};

void DialogInputUpdate();

int NoListCount(int) { return 0; }
const char* NoListText(int, int) { return ""; }
int NoListChoose(int, int, int) { return 0; }
int WallListCount(int id) { return id == WALLINFO_TRANSLUCENCE ? WALLINFO_LEVELS : 0; }
const char* WallListText(int, int entry) { return WallInfo_LevelText(entry); }
int WallListChoose(int wall, int, int entry) { return WallInfo_TranslucenceChoose(wall, entry); }

const InfoKind sectorKind = {
    PropertyDialog_SectorInfo,
    Config_IntGet, Config_IntSet, CONFIG_SECTOR_INFO_LEFT, CONFIG_SECTOR_INFO_TOP, CONFIG_SECTOR_INFO_OPEN,
    0,
    SectorInfo_FillGet, SectorInfo_BoxKind, SectorInfo_ValueApply, SectorInfo_CheckToggle,
    NoListCount, NoListText, NoListChoose,
    SectorInfo_UsedTilesGet, SectorInfo_TextureChoose,
    {SECTORINFO_FLOOR_PICK, SECTORINFO_CEILING_PICK},
    SectorInfo_Close,
};

const InfoKind wallKind = {
    PropertyDialog_WallInfo,
    Config_IntGet, Config_IntSet, CONFIG_WALL_INFO_LEFT, CONFIG_WALL_INFO_TOP, CONFIG_WALL_INFO_OPEN,
    1,
    WallInfo_FillGet, WallInfo_BoxKind, WallInfo_ValueApply, WallInfo_CheckToggle,
    WallListCount, WallListText, WallListChoose,
    WallInfo_UsedTilesGet, WallInfo_TextureChoose,
    {WALLINFO_TEXTURE_PICK, WALLINFO_MASK_PICK},
    WallInfo_Close,
};

// Sprite Info's place is kept in morvane-extra.cfg: morvane.cfg's record has no room for it.
const InfoKind spriteKind = {
    PropertyDialog_SpriteInfo,
    ConfigExtra_IntGet, ConfigExtra_IntSet, CONFIG_EXTRA_SPRITE_INFO_LEFT, CONFIG_EXTRA_SPRITE_INFO_TOP,
    CONFIG_EXTRA_SPRITE_INFO_OPEN,
    0,
    SpriteInfo_FillGet, SpriteInfo_BoxKind, SpriteInfo_ValueApply, SpriteInfo_CheckToggle,
    SpriteInfo_ListCount, SpriteInfo_ListText, SpriteInfo_ListChoose,
    SpriteInfo_UsedTilesGet, SpriteInfo_TextureChoose,
    {SPRITEINFO_TILE_PICK, SPRITEINFO_TILE_PICK},
    SpriteInfo_Close,
};

InfoState sectorState = {&sectorKind, nullptr, -1};
InfoState wallState = {&wallKind, nullptr, -1};
InfoState spriteState = {&spriteKind, nullptr, -1};

class InfoWindow : public wxDialog {
public:
    InfoWindow(wxWindow* owner, InfoState* state)
        : wxDialog(owner, wxID_ANY, wxString::FromUTF8(state->kind->table()->title), wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
          state_(state) {
        const PropertyDialog* table = state->kind->table();
        controls_ = PropertyDialog_Build(this, table, nullptr);
        for (int i = 0; i < table->count; i++) {
            const PropertyControl& c = table->controls[i];
            wxWindow* control = controls_[static_cast<size_t>(i)];
            if (state->kind->boxKind(c.id) != INFO_BOX_NONE) {
                control->Bind(wxEVT_SET_FOCUS, &InfoWindow::OnFocus, this);
                control->Bind(wxEVT_KILL_FOCUS, &InfoWindow::OnFocus, this);
                if (c.kind == PROPERTY_VALUE_BOX) {
                    control->Bind(wxEVT_CHAR, &InfoWindow::OnChar, this);
                    control->Bind(wxEVT_TEXT, &InfoWindow::OnText, this);
                }
            }
            if (c.kind == PROPERTY_CHECK_BOX) control->Bind(wxEVT_CHECKBOX, &InfoWindow::OnCheck, this);
            if (c.kind == PROPERTY_CHOICE) {
                wxChoice* choice = static_cast<wxChoice*>(control);
                for (int entry = 0; entry < state->kind->listCount(c.id); entry++) {
                    choice->Append(wxString::FromUTF8(state->kind->listText(c.id, entry)));
                }
                choice->SetSelection(0);
                choice->Bind(wxEVT_CHOICE, &InfoWindow::OnChoice, this);
            }
            if (c.id == state->kind->pickButtons[0] || c.id == state->kind->pickButtons[1]) {
                control->Bind(wxEVT_BUTTON, &InfoWindow::OnPick, this);
            }
        }
        SetEscapeId(wxID_NONE);  // Escape does not close a tool window
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { state_->kind->close(); });
        Bind(wxEVT_MOVE, &InfoWindow::OnMove, this);
        Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
            focusSeen_ = true;
            e.Skip();
        });
        Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
            // Activated before any control had the focus (opened at start-up, never clicked
            // into): the keyboard goes to the first control, as a dialog's keyboard does. This
            // happens at once, so keys typed right after the activation reach that control.
            if (e.GetActive() && !focusSeen_) FocusFirst();
            wxTheApp->CallAfter([] { DialogInputUpdate(); });
            e.Skip();
        });
        // The toolkit hands the controls' Tab order to GTK only at its next idle time, and until
        // then Tab follows GTK's own order by position. A window opened at start-up waits for the
        // level to load and the first frames to be drawn before that idle time, so Tab pressed as
        // soon as the window shows would take the keyboard to other boxes: hand the order over now.
        OnInternalIdle();
    }

    ~InfoWindow() override {
        // Destroyed with its owner at exit: the state must not keep a dangling window.
        if (state_->window == this) state_->window = nullptr;
    }

    // Fill every control from the record (none: cleared and disabled).
    void Fill(int record) {
        InfoFill fill;
        state_->kind->fill(record, &fill);
        for (int i = 0; i < fill.textCount; i++) {
            wxWindow* control = FindWindow(fill.texts[i].id);
            wxString text = wxString::FromUTF8(fill.texts[i].text);
            if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(control)) {
                if (box->GetValue() != text) box->ChangeValue(text);
            } else if (wxStaticText* field = dynamic_cast<wxStaticText*>(control)) {
                if (field->GetLabel() != text) field->SetLabel(text);
            }
        }
        for (int i = 0; i < fill.checkCount; i++) {
            if (wxCheckBox* check = dynamic_cast<wxCheckBox*>(FindWindow(fill.checks[i].id))) {
                const int value = fill.checks[i].value;
                check->Set3StateValue(value == INFO_CHECK_MIXED ? wxCHK_UNDETERMINED : value != 0 ? wxCHK_CHECKED : wxCHK_UNCHECKED);
            }
        }
        const PropertyDialog* table = state_->kind->table();
        for (int i = 0; i < table->count; i++) {
            const PropertyControl& c = table->controls[i];
            wxWindow* control = controls_[static_cast<size_t>(i)];
            if (c.kind == PROPERTY_CHOICE) {
                const int entry = Info_ListEntryGet(&fill, c.id);
                static_cast<wxChoice*>(control)->SetSelection(entry == INFO_LIST_MIXED ? wxNOT_FOUND : entry);
            }
            if (c.kind != PROPERTY_LABEL) control->Enable(fill.shown != -1 || fill.selected > 0);
        }
        state_->shown = fill.shown;
    }

    // Positions are recorded once the window stands where it was put.
    void Placed() { placed_ = true; }

    void FocusFirst() {
        wxWindow* first = nullptr;
        for (wxWindow* control : controls_) {
            if (first == nullptr && control->IsEnabled() && control->AcceptsFocusFromKeyboard()) first = control;
        }
        if (first != nullptr) first->SetFocus();
    }

    // 1 when a box that sets a value has the keyboard focus.
    int BoxFocused() const {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && focus->GetParent() == this && state_->kind->boxKind(focus->GetId()) != INFO_BOX_NONE
                   ? 1
                   : 0;
    }

private:
    void OnFocus(wxFocusEvent& event) {
        // The typing in a box is one undo step until it loses the keyboard.
        if (event.GetEventType() == wxEVT_KILL_FOCUS) Info_BoxEditEnd();
        // The focus has not moved yet while the event is handled: look once it has.
        wxTheApp->CallAfter([] { DialogInputUpdate(); });
        event.Skip();
    }

    // Boxes take digits, a leading minus sign where the value is signed, and one decimal point
    // where it is decimal; editing and navigation keys and shortcuts pass.
    void OnChar(wxKeyEvent& event) {
        wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
        int code = event.GetKeyCode();
        bool pass = code < WXK_SPACE || code == WXK_DELETE || code >= WXK_START || event.ControlDown() ||
                    event.AltDown() || (code >= '0' && code <= '9');
        int kind = box != nullptr ? state_->kind->boxKind(box->GetId()) : INFO_BOX_NONE;
        if (!pass && (code == '-' || code == '.') && kind != INFO_BOX_NONE) {
            long from = 0;
            long to = 0;
            box->GetSelection(&from, &to);
            wxString value = box->GetValue();
            wxString rest = value.Mid(static_cast<size_t>(to));
            wxString kept = value.Left(static_cast<size_t>(from)) + rest;
            bool sign = kind == INFO_BOX_SIGNED || kind == INFO_BOX_DECIMAL;
            if (code == '-') pass = sign && from == 0 && !rest.StartsWith("-");
            if (code == '.') pass = kind == INFO_BOX_DECIMAL && !kept.Contains(".");
        }
        if (pass) event.Skip();
    }

    void OnText(wxCommandEvent& event) {
        // Only user edits arrive here: fills use ChangeValue, which sends no event.
        int result = state_->kind->valueApply(state_->shown, event.GetId(), event.GetString().utf8_str());
        // A refused value goes: the box shows the value kept, once the toolkit has finished
        // with this change of its text.
        if (result == INFO_VALUE_REFUSED) {
            int id = event.GetId();
            CallAfter([this, id] { FillKept(id); });
        }
    }

    // The box shows the record's value again, the insertion point at its end.
    void FillKept(int id) {
        if (state_->window == this) {
            Fill(state_->shown);
            if (wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(FindWindow(id))) box->SetInsertionPointEnd();
        }
    }

    void OnCheck(wxCommandEvent& event) {
        state_->kind->checkToggle(state_->shown, event.GetId());
        Fill(state_->shown);
    }

    void OnChoice(wxCommandEvent& event) {
        state_->kind->listChoose(state_->shown, event.GetId(), event.GetSelection());
        Fill(state_->shown);
    }

    void OnPick(wxCommandEvent& event) {
        // A drawing in progress refuses the texture before the picker is shown, not after the choice.
        if (Model_DrawingRefuse()) return;
        int button = event.GetId();
        std::vector<int> tiles;
        int selected = state_->kind->usedTiles(state_->shown, button, &tiles);
        TileList used = {tiles.data(), static_cast<int>(tiles.size()), selected};
        wxWindow* owner = MainWindow_FrameGet() != nullptr ? static_cast<wxWindow*>(MainWindow_FrameGet()) : this;
        int chosen = TexturePicker_Show(owner, &used);
        // The window may have been closed meanwhile (it cannot: the picker is modal), so look it up again.
        if (state_->window == this && chosen != -1) {
            state_->kind->textureChoose(state_->shown, button, chosen);
            Fill(state_->shown);
        }
    }

    void OnMove(wxMoveEvent& event) {
        if (placed_) {
            wxPoint p = GetPosition();
            state_->kind->settingSet(state_->kind->configLeft, p.x);
            state_->kind->settingSet(state_->kind->configTop, p.y);
        }
        event.Skip();
    }

    InfoState* state_;
    std::vector<wxWindow*> controls_;  // one per table entry
    bool placed_ = false;
    bool focusSeen_ = false;  // a control of the window has had the keyboard focus
};

// dialogInputActive from where the focus is now, so no lost event can leave it set.
void DialogInputUpdate() {
    int active = 0;
    for (InfoState* state : {&sectorState, &wallState, &spriteState}) {
        if (state->window != nullptr) {
            active = active || state->window->BoxFocused() ||
                     (state->kind->activeMeansInput && state->window->IsActive());
        }
    }
    Session_DialogInputActiveSet(active ? 1 : 0);
}

void Open(InfoState* state, int record) {
    if (state->window == nullptr) {
        InfoWindow* window = new InfoWindow(MainWindow_FrameGet(), state);
        state->window = window;
        // The remembered position, kept on a display that is there now.
        int x = state->kind->settingGet(state->kind->configLeft);
        int y = state->kind->settingGet(state->kind->configTop);
        std::vector<LayoutRect> areas;
        for (unsigned int i = 0; i < wxDisplay::GetCount(); i++) {
            wxRect a = wxDisplay(i).GetClientArea();
            areas.push_back(LayoutRect{a.x, a.y, a.width, a.height});
        }
        wxSize size = window->GetSize();
        DialogLayout_PositionClamp(&x, &y, size.x, size.y, areas.data(), static_cast<int>(areas.size()));
        // The toolkit moves a window only to a place other than the one it believes it stands at;
        // a new dialog believes it stands at (0, 0) and is centred on its owner when shown unless
        // it was moved: to stay at (0, 0) it goes there in two steps.
        if (window->GetPosition() == wxPoint(x, y)) window->Move(x + 1, y);
        window->Move(x, y);
        // Opened at start-up, the window leaves the keyboard with the main window; opened by
        // the menu command, it is activated like any window the user asks for.
        if (App_RunningGet()) {
            window->Show();
        } else {
            window->ShowWithoutActivating();
        }
        window->Placed();
        window->Fill(record);
        state->kind->settingSet(state->kind->configOpen, 1);
    }
}

void Close(InfoState* state) {
    if (state->window != nullptr) {
        InfoWindow* window = state->window;
        state->window = nullptr;
        // A box that has the keyboard sends no focus loss when its window goes.
        Info_BoxEditEnd();
        window->Destroy();
        Command_MenuStateUpdate();
        state->kind->settingSet(state->kind->configOpen, 0);
        DialogInputUpdate();
        wxTheApp->CallAfter([] { DialogInputUpdate(); });
    }
}

void Show(InfoState* state, int record) {
    if (state->window != nullptr) state->window->Fill(record);
}

}  // namespace

void SectorInfo_Open() { Open(&sectorState, Sector_CurrentSectorGet()); }
void SectorInfo_Close() { Close(&sectorState); }
int SectorInfo_IsOpen() { return sectorState.window != nullptr ? 1 : 0; }
void SectorInfo_Show(int sector) { Show(&sectorState, sector); }
void SectorInfo_Refresh() { Show(&sectorState, sectorState.shown); }
int SectorInfo_ShownGet() { return sectorState.shown; }

void WallInfo_Open() {
    int wall = Edit_WallHighlightGet();
    if (wall == -1) wall = Sector_FirstWallGet(SectorInfo_Valid(Sector_CurrentSectorGet()));
    Open(&wallState, wall);
}
void WallInfo_Close() { Close(&wallState); }
int WallInfo_IsOpen() { return wallState.window != nullptr ? 1 : 0; }
void WallInfo_Show(int wall) { Show(&wallState, wall); }
void WallInfo_Refresh() { Show(&wallState, wallState.shown); }
int WallInfo_ShownGet() { return wallState.shown; }

void SpriteInfo_Open() { Open(&spriteState, spriteState.shown); }
void SpriteInfo_Close() { Close(&spriteState); }
int SpriteInfo_IsOpen() { return spriteState.window != nullptr ? 1 : 0; }
// The picked sprite is remembered while the window is closed, so opening it shows that sprite.
void SpriteInfo_Show(int sprite) {
    if (spriteState.window != nullptr) {
        spriteState.window->Fill(sprite);
    } else {
        spriteState.shown = SpriteInfo_Valid(sprite);
    }
}
void SpriteInfo_Refresh() { SpriteInfo_Show(spriteState.shown); }
int SpriteInfo_ShownGet() { return spriteState.shown; }
