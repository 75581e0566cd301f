// The Texture Picker on wxWidgets: a grid window that paints the 424 x 424 picture built by
// TexturePicker_Paint in one copy, its scroll bar, and the dialog around them. Keys, clicks and
// scroll events go to the TexturePicker_ grid functions; the dialog updates its "Tile Num:"
// label whenever they report a moved selection.
#include "window/texturepicker_wx.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "window/propertydialog_wx.h"
#include "dialogs/texturepicker.h"
#include "morvane/types.h"

namespace {

constexpr int PICKER_ROW_GAP = 4;  // dialog units between the grid and the row beneath it, and under that row

PickerColour Colour(wxSystemColour index) {
    wxColour c = wxSystemSettings::GetColour(index);
    return PickerColour{c.Red(), c.Green(), c.Blue()};
}

class PickerGrid : public wxWindow {
public:
    PickerGrid(wxWindow* parent, wxScrollBar* scroll, void (*selectionMoved)(wxWindow*), void (*chosen)(wxWindow*))
        : wxWindow(parent, PICKER_CONTROL, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN),
          scroll_(scroll),
          selectionMoved_(selectionMoved),
          chosen_(chosen),
          picture_(PICKER_PICTURE * PICKER_PICTURE * 3) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(PICKER_PICTURE, PICKER_PICTURE);
        SetMinClientSize(wxSize(PICKER_PICTURE, PICKER_PICTURE));
        Bind(wxEVT_PAINT, &PickerGrid::OnPaint, this);
        Bind(wxEVT_KEY_DOWN, &PickerGrid::OnKey, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(false); e.Skip(); });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(false); e.Skip(); });
        Bind(wxEVT_LEFT_DOWN, &PickerGrid::OnLeftDown, this);
        Bind(wxEVT_MOUSEWHEEL, &PickerGrid::OnWheel, this);
        Bind(wxEVT_LEFT_DCLICK, &PickerGrid::OnDoubleClick, this);
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
            if (HasCapture()) ReleaseMouse();
        });
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    }

    // The scroll bar after the view moved or the list changed.
    void ScrollUpdate() {
        PickerScroll s;
        TexturePicker_ScrollGet(&s);
        if (s.enabled) {
            scroll_->SetScrollbar(s.position, 1, s.range + 1, 1);
        } else {
            scroll_->SetScrollbar(0, 1, 1, 1);
        }
        scroll_->Enable(s.enabled != 0);
    }

    // Any scroll event (arrows, trough, thumb, wheel): the view's top row follows the thumb.
    void OnScroll(wxScrollEvent& event) {
        if (TexturePicker_ScrollTo(scroll_->GetThumbPosition())) Refresh(false);
        ScrollUpdate();
        event.Skip();
    }

    void Changed(int moved) {
        if (moved) selectionMoved_(GetParent());
        ScrollUpdate();
        Refresh(false);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        PickerColours colours = {Colour(wxSYS_COLOUR_WINDOW), Colour(wxSYS_COLOUR_HIGHLIGHT),
                                 Colour(wxSYS_COLOUR_WINDOWTEXT)};
        TexturePicker_Paint(picture_.data(), &colours, HasFocus() ? 1 : 0);
        // The image borrows the picture's bytes; the bitmap made from it is the one copy drawn.
        wxImage image(PICKER_PICTURE, PICKER_PICTURE, picture_.data(), true);
        dc.DrawBitmap(wxBitmap(image), 0, 0, false);
    }

    void OnKey(wxKeyEvent& event) {
        switch (event.GetKeyCode()) {
            case WXK_UP: Changed(TexturePicker_MoveUp()); break;
            case WXK_DOWN: Changed(TexturePicker_MoveDown()); break;
            case WXK_LEFT: Changed(TexturePicker_MoveLeft()); break;
            case WXK_RIGHT: Changed(TexturePicker_MoveRight()); break;
            case WXK_PAGEUP: Changed(TexturePicker_PageUp()); break;
            case WXK_PAGEDOWN: Changed(TexturePicker_PageDown()); break;
            case WXK_HOME: Changed(TexturePicker_Home()); break;
            case WXK_END: Changed(TexturePicker_End()); break;
            case WXK_TAB:
                Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
                break;
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER: chosen_(GetParent()); break;
            default: event.Skip(); break;
        }
    }

    void OnLeftDown(wxMouseEvent& event) {
        if (!HasFocus()) SetFocus();
        Changed(TexturePicker_Click(event.GetX(), event.GetY()));
        if (!HasCapture()) CaptureMouse();
    }

    // Whole notches of the wheel scroll the view (a fine-grained wheel adds its steps up first).
    void OnWheel(wxMouseEvent& event) {
        wheel_ += event.GetWheelRotation();
        const int delta = std::max(event.GetWheelDelta(), 1);
        const int notches = wheel_ / delta;
        wheel_ -= notches * delta;
        if (notches != 0 && TexturePicker_ScrollBy(-notches * PICKER_WHEEL_ROWS)) Changed(0);
    }

    void OnDoubleClick(wxMouseEvent& event) {
        Changed(TexturePicker_Click(event.GetX(), event.GetY()));
        if (TexturePicker_CountGet() > 0) chosen_(GetParent());
    }

    wxScrollBar* scroll_;
    void (*selectionMoved_)(wxWindow* dialog);
    void (*chosen_)(wxWindow* dialog);
    std::vector<unsigned char> picture_;  // the off-screen picture, RGB rows top first
    int wheel_ = 0;                       // wheel rotation not yet a whole notch
};

class PickerDialog : public wxDialog {
public:
    PickerDialog(wxWindow* owner, const TileList* used)
        : wxDialog(owner, wxID_ANY, "Texture Picker", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
          used_(*used), all_(MAX_TILES) {
        std::iota(all_.begin(), all_.end(), 0);
        scroll_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
        grid_ = new PickerGrid(this, scroll_, &PickerDialog::SelectionMoved, &PickerDialog::Chosen);
        const PropertyDialog* table = PropertyDialog_TexturePicker();
        std::vector<wxWindow*> controls = PropertyDialog_Build(this, table, grid_);
        // The scroll bar stands at the grid's right edge, as tall as the grid.
        wxRect gridRect = grid_->GetRect();
        scroll_->SetSize(gridRect.GetRight() + 1, gridRect.y, scroll_->GetBestSize().x, gridRect.height);
        // The row beneath the grid ("Tile Num:" and the two choices) stands a gap under it, with
        // no empty band between: the grid is sized in pixels, the row placed in dialog units.
        int gridEntry = table->count;
        for (int i = 0; i < table->count; i++) {
            if (table->controls[i].id == PICKER_CONTROL) gridEntry = i;
        }
        int rowTop = INT_MAX;
        for (int i = gridEntry + 1; i < table->count; i++) rowTop = std::min(rowTop, controls[i]->GetPosition().y);
        const int gap = ConvertDialogToPixels(wxSize(0, PICKER_ROW_GAP)).y;
        int bottom = gridRect.GetBottom() + 1;
        for (int i = gridEntry + 1; i < table->count; i++) {
            wxPoint at = controls[i]->GetPosition();
            controls[i]->Move(at.x, at.y + gridRect.GetBottom() + 1 + gap - rowTop);
            bottom = std::max(bottom, controls[i]->GetRect().GetBottom() + 1);
        }
        wxSize client = GetClientSize();
        SetClientSize(std::max(client.x, scroll_->GetRect().GetRight() + 1 + gridRect.x), bottom + gap);
        wxWindow* cancel = FindWindow(wxID_CANCEL);
        if (cancel != nullptr) grid_->MoveAfterInTabOrder(cancel);
        // The Tab order reaches GTK at the toolkit's next idle time: hand it over before the
        // dialog shows, so Tab follows it from the first key.
        OnInternalIdle();
        for (const wxEventTypeTag<wxScrollEvent>& type :
             {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
              wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
            scroll_->Bind(type, &PickerGrid::OnScroll, grid_);
        }
        label_ = dynamic_cast<wxStaticText*>(FindWindow(PICKER_TILE_LABEL));
        wxRadioButton* showUsed = dynamic_cast<wxRadioButton*>(FindWindow(PICKER_SHOW_USED));
        if (showUsed != nullptr) showUsed->SetValue(true);
        Bind(wxEVT_RADIOBUTTON, &PickerDialog::OnShowAll, this, PICKER_SHOW_ALL);
        Bind(wxEVT_RADIOBUTTON, &PickerDialog::OnShowUsed, this, PICKER_SHOW_USED);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
        SetEscapeId(wxID_CANCEL);
        ListShow(&used_);
        LabelUpdate();
        CentreOnParent();
        grid_->SetFocus();
    }

private:
    static void SelectionMoved(wxWindow* window) {
        PickerDialog* dialog = dynamic_cast<PickerDialog*>(window);
        if (dialog != nullptr) dialog->LabelUpdate();
    }

    static void Chosen(wxWindow* window) {
        PickerDialog* dialog = dynamic_cast<PickerDialog*>(window);
        if (dialog != nullptr) dialog->EndModal(wxID_OK);
    }

    void LabelUpdate() {
        int tile = TexturePicker_SelectedTileGet();
        if (label_ != nullptr) label_->SetLabel(tile >= 0 ? wxString::Format("%d", tile) : wxString());
    }

    void ListShow(const TileList* list) {
        TexturePicker_ListSet(list);
        grid_->Changed(0);
    }

    void OnShowAll(wxCommandEvent&) {
        TileList all = {all_.data(), MAX_TILES, std::max(TexturePicker_SelectedTileGet(), 0)};
        ListShow(&all);
    }

    // The caller's list again, with the caller's first selection; the label stays until the selection moves.
    void OnShowUsed(wxCommandEvent&) { ListShow(&used_); }

    TileList used_;
    std::vector<int> all_;  // every tile number, in order
    wxScrollBar* scroll_;
    PickerGrid* grid_;
    wxStaticText* label_;
};

}  // namespace

int TexturePicker_Show(wxWindow* owner, const TileList* used) {
    TexturePicker_Reset();
    int chosen = -1;
    PickerDialog dialog(owner, used);
    if (dialog.ShowModal() == wxID_OK) chosen = TexturePicker_SelectedTileGet();
    return chosen;
}
