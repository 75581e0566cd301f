// The "Texture Browser" tool window on wxWidgets: a row of filters above a grid of thumbnails
// with a vertical scroll bar. The grid paints the page tilebrowser.h makes (thumbnails made
// lazily and cached there) and writes each tile's number, size and uses below it. A click applies
// the tile to the surface picked last (with Shift, a wall's mask texture); digits typed on the grid
// jump to that tile and Enter applies it. The window stays open and refreshes itself as it idles when the level changed
// or the eyedropper (T in the 3D view) took a tile.
#include <algorithm>
#include <cstdio>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "dialogs/tooldialogs.h"
#include "find/findlist.h"
#include "find/tilebrowser.h"
#include "model/session.h"
#include "morvane/artfile.h"
#include "shell/command.h"
#include "window/mainwindow_wx.h"
#include "window/propertydialog_wx.h"
#include "window/toolwindow_wx.h"

namespace {

constexpr int DEFAULT_SIZE = 1;    // 64 pixels
constexpr int LABEL_LINE = 13;     // pixels between the two lines under a thumbnail
const wxColour LABEL_COLOUR(230, 230, 230);

// A whole number in a box; `fallback` when it is empty or not one.
int BoxNumber(wxTextCtrl* box, int fallback) {
    long long value = 0;
    std::string text(box->GetValue().utf8_str().data());
    return FindText_Number(text, &value) && value >= -2147483647LL && value <= 2147483647LL ? static_cast<int>(value) : fallback;
}

class BrowserGrid : public wxWindow {
public:
    explicit BrowserGrid(wxWindow* parent)
        : wxWindow(parent, BROWSER_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        jumpTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { typed_.clear(); });
    }

    // The scroll bar the page drives, once the window's table has made it; before, the page is not sized.
    void ScrollAttach(wxScrollBar* scroll) {
        scroll_ = scroll;
        Bind(wxEVT_PAINT, &BrowserGrid::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            ScrollUpdate();
            e.Skip();
        });
        Bind(wxEVT_LEFT_DOWN, &BrowserGrid::OnClick, this);
        Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) { RowSet(top_ + (e.GetWheelRotation() < 0 ? 1 : -1)); });
        Bind(wxEVT_CHAR, &BrowserGrid::OnChar, this);
        scroll_->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { RowSet(scroll_->GetThumbPosition()); });
        scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent&) { RowSet(scroll_->GetThumbPosition()); });
        scroll_->Bind(wxEVT_SCROLL_LINEUP, [this](wxScrollEvent&) { RowSet(top_ - 1); });
        scroll_->Bind(wxEVT_SCROLL_LINEDOWN, [this](wxScrollEvent&) { RowSet(top_ + 1); });
        scroll_->Bind(wxEVT_SCROLL_PAGEUP, [this](wxScrollEvent&) { RowSet(top_ - PageRows()); });
        scroll_->Bind(wxEVT_SCROLL_PAGEDOWN, [this](wxScrollEvent&) { RowSet(top_ + PageRows()); });
        ScrollUpdate();
    }

    int Columns() const { return TileBrowser_ColumnsGet(GetClientSize().x); }
    int PageRows() const { return std::max(1, GetClientSize().y / TileBrowser_CellHeight()); }
    int Rows() const { return (TileBrowser_CountGet() + Columns() - 1) / Columns(); }

    void ScrollUpdate() {
        if (scroll_ == nullptr) return;
        int range = std::max(Rows(), 1);
        top_ = std::max(0, std::min(top_, Rows() - PageRows()));
        scroll_->SetScrollbar(top_, PageRows(), range, PageRows());
        Refresh(false);
    }

    void RowSet(int row) {
        if (scroll_ == nullptr) return;
        top_ = std::max(0, std::min(row, Rows() - PageRows()));
        scroll_->SetThumbPosition(top_);
        Refresh(false);
    }

    // The chosen tile's row in view.
    void TileShow(int tile) {
        int index = TileBrowser_IndexFind(tile);
        if (index >= 0) {
            int row = index / Columns();
            if (row < top_ || row >= top_ + PageRows()) RowSet(row);
        }
        Refresh(false);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        wxSize size = GetClientSize();
        if (size.x <= 0 || size.y <= 0) return;
        picture_.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
        TileBrowser_PagePaint(picture_.data(), size.x, size.y, top_, TileBrowser_SelectedGet());
        wxImage image(size.x, size.y, picture_.data(), true);
        dc.DrawBitmap(wxBitmap(image), 0, 0, false);
        // Number, size and uses under each thumbnail.
        dc.SetFont(GetFont().Smaller());
        dc.SetTextForeground(LABEL_COLOUR);
        int columns = Columns();
        for (int row = 0; row <= PageRows(); row++) {
            for (int column = 0; column < columns; column++) {
                int tile = TileBrowser_TileGet((top_ + row) * columns + column);
                if (tile < 0) continue;
                int x = column * TileBrowser_CellWidth() + TILE_BROWSER_GAP / 2;
                int y = row * TileBrowser_CellHeight() + TILE_BROWSER_GAP / 2 + TileBrowser_SideGet() + 1;
                char line[64];
                std::snprintf(line, sizeof line, "%d", tile);
                dc.DrawText(line, x, y);
                std::snprintf(line, sizeof line, "%dx%d", static_cast<int>(ARTFile_TileWidthGet(tile)),
                              static_cast<int>(ARTFile_TileHeightGet(tile)));
                dc.DrawText(line, x, y + LABEL_LINE);
                std::snprintf(line, sizeof line, "%d used", TileBrowser_UsesGet(tile));
                dc.DrawText(line, x, y + 2 * LABEL_LINE);
            }
        }
    }

    void OnClick(wxMouseEvent& event) {
        SetFocus();
        int column = event.GetX() / TileBrowser_CellWidth();
        int row = event.GetY() / TileBrowser_CellHeight();
        int tile = column < Columns() ? TileBrowser_TileGet((top_ + row) * Columns() + column) : -1;
        if (tile >= 0) {
            TileBrowser_SelectedSet(tile);
            TileBrowser_Apply(tile, event.ShiftDown() ? 1 : 0);
            Refresh(false);
        }
    }

    // Digits typed within a second of each other make one tile number to jump to; Enter applies
    // the chosen tile as a click does.
    void OnChar(wxKeyEvent& event) {
        int code = event.GetKeyCode();
        if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && TileBrowser_SelectedGet() >= 0) {
            TileBrowser_Apply(TileBrowser_SelectedGet(), event.ShiftDown() ? 1 : 0);
        } else if (code >= '0' && code <= '9' && typed_.size() < 5) {
            typed_ += static_cast<char>(code);
            jumpTimer_.StartOnce(1000);
            int index = TileBrowser_IndexFind(std::stoi(typed_));
            if (index >= 0) {
                TileBrowser_SelectedSet(TileBrowser_TileGet(index));
                TileShow(TileBrowser_TileGet(index));
            }
        } else {
            event.Skip();
        }
    }

    wxScrollBar* scroll_ = nullptr;
    std::vector<unsigned char> picture_;
    int top_ = 0;         // first row shown
    std::string typed_;   // digits typed for a jump
    wxTimer jumpTimer_;
};

class TextureBrowserWindow : public wxDialog {
public:
    explicit TextureBrowserWindow(wxWindow* owner)
        : wxDialog(owner, wxID_ANY, "Texture Browser", wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW) {
        grid_ = new BrowserGrid(this);
        PropertyDialog_Build(this, ToolDialog_TextureBrowser(), grid_);
        grid_->ScrollAttach(static_cast<wxScrollBar*>(FindWindow(BROWSER_SCROLL)));
        // Made before the table's controls, the page takes its place in the table's tab order.
        grid_->MoveAfterInTabOrder(FindWindow(BROWSER_SCROLL));
        size_ = static_cast<wxChoice*>(FindWindow(BROWSER_SIZE));
        for (int side : TILE_BROWSER_SIZES) size_->Append(wxString::Format("%d pixels", side));
        size_->SetSelection(DEFAULT_SIZE);
        from_ = Box(BROWSER_FROM);
        to_ = Box(BROWSER_TO);
        to_->ChangeValue(wxString::Format("%d", MAX_TILES - 1));
        width_ = Box(BROWSER_WIDTH);
        height_ = Box(BROWSER_HEIGHT);
        used_ = static_cast<wxCheckBox*>(FindWindow(BROWSER_USED));
        summary_ = static_cast<wxStaticText*>(FindWindow(BROWSER_SUMMARY));

        size_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FilterApply(); });
        used_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FilterApply(); });
        for (wxTextCtrl* box : {from_, to_, width_, height_}) {
            box->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FilterApply(); });
        }
        Bind(wxEVT_BUTTON, [](wxCommandEvent&) { TextureBrowser_Close(); }, BROWSER_CLOSE);
        SetEscapeId(BROWSER_CLOSE);
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { TextureBrowser_Close(); });
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            if (TileBrowser_Fresh()) Summarise();
            if (TileBrowser_SelectedRevisionGet() != selectedRevision_) {
                selectedRevision_ = TileBrowser_SelectedRevisionGet();
                grid_->TileShow(TileBrowser_SelectedGet());
                Summarise();
            }
            e.Skip();
        });
        FilterApply();
    }

    void GridFocus() { grid_->SetFocus(); }

private:
    // A number box of the table, telling the frame while it has the keyboard.
    wxTextCtrl* Box(int id) {
        wxTextCtrl* box = static_cast<wxTextCtrl*>(FindWindow(id));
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

    void FilterApply() {
        TileBrowser_SideSet(TILE_BROWSER_SIZES[std::max(0, size_->GetSelection())]);
        TileFilter filter = {BoxNumber(from_, 0), BoxNumber(to_, MAX_TILES - 1), used_->GetValue() ? 1 : 0,
                             BoxNumber(width_, 0), BoxNumber(height_, 0)};
        TileBrowser_FilterSet(filter);
        grid_->ScrollUpdate();
        Summarise();
    }

    void Summarise() {
        wxString text = wxString::Format("%d tiles", TileBrowser_CountGet());
        int tile = TileBrowser_SelectedGet();
        if (tile >= 0) text += wxString::Format("; tile %d, used %d times in this level", tile, TileBrowser_UsesGet(tile));
        summary_->SetLabelText(text);
        grid_->Refresh(false);
    }

    wxChoice* size_;
    wxTextCtrl* from_;
    wxTextCtrl* to_;
    wxTextCtrl* width_;
    wxTextCtrl* height_;
    wxCheckBox* used_;
    BrowserGrid* grid_;
    wxStaticText* summary_;
    int selectedRevision_ = -1;
};

TextureBrowserWindow* browserWindow = nullptr;

}  // namespace

void TextureBrowser_Show() {
    if (browserWindow == nullptr) {
        browserWindow = new TextureBrowserWindow(MainWindow_FrameGet());
        browserWindow->Move(ToolWindow_Placement(browserWindow->GetSize()));
        browserWindow->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == browserWindow) browserWindow = nullptr;
            e.Skip();
        });
    }
    browserWindow->Show();
    browserWindow->Raise();
    // The toolkit gives the first box the focus as it shows the window: the grid takes it after.
    browserWindow->GridFocus();
    browserWindow->CallAfter([] {
        if (browserWindow != nullptr) browserWindow->GridFocus();
    });
}

void TextureBrowser_Close() {
    if (browserWindow != nullptr) {
        TextureBrowserWindow* closing = browserWindow;
        browserWindow = nullptr;
        closing->Destroy();
        Session_DialogInputActiveSet(0);
        Command_MenuStateUpdate();
    }
}

int TextureBrowser_IsOpen() { return browserWindow != nullptr ? 1 : 0; }
