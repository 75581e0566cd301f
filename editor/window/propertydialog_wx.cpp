// Property dialogs on wxWidgets: one control per table entry, placed by DialogLayout_Place.
#include "window/propertydialog_wx.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/dialoglayout.h"

namespace {

constexpr int FIELD_INSET = 3;  // pixels between a sunken field's frame and its text

// A number field: static text in a sunken frame (GTK draws no frame around a label itself).
// The text carries the table's id, so FindWindow reaches it; the frame is the placed control.
class SunkenField : public wxPanel {
public:
    SunkenField(wxWindow* parent, int id, const wxString& text)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN) {
        label_ = new wxStaticText(this, id, text, wxPoint(FIELD_INSET, 0), wxDefaultSize, wxST_NO_AUTORESIZE);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            wxSize client = GetClientSize();
            wxSize best = label_->GetBestSize();
            label_->SetSize(FIELD_INSET, (client.y - best.y) / 2, std::max(client.x - 2 * FIELD_INSET, 0), best.y);
            e.Skip();
        });
    }

    // A field shows a value; it is no tab stop (a panel without focusable children would be one).
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    wxSize DoGetBestSize() const override {
        wxSize best = label_->GetBestSize();
        return ClientToWindowSize(wxSize(best.x + 2 * FIELD_INSET, best.y + 2));
    }

private:
    wxStaticText* label_;
};

}  // namespace

int PropertyDialog_WxId(int id) {
    int result = id;
    if (id == PROPERTY_ID_OK) result = wxID_OK;
    if (id == PROPERTY_ID_CANCEL) result = wxID_CANCEL;
    if (id == PROPERTY_ID_NONE) result = wxID_ANY;
    return result;
}

std::vector<wxWindow*> PropertyDialog_Build(wxDialog* dialog, const PropertyDialog* table, wxWindow* custom) {
    dialog->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    std::vector<wxWindow*> controls;
    for (int i = 0; i < table->count; i++) {
        const PropertyControl& c = table->controls[i];
        int id = PropertyDialog_WxId(c.id);
        wxString text = wxString::FromUTF8(c.text);
        wxWindow* control = nullptr;
        switch (c.kind) {
            case PROPERTY_LABEL:
                control = new wxStaticText(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
                break;
            case PROPERTY_SUNKEN_LABEL: control = new SunkenField(dialog, id, text); break;
            case PROPERTY_VALUE_BOX: control = new wxTextCtrl(dialog, id, text); break;
            case PROPERTY_ENTER_BOX:
                control = new wxTextCtrl(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
                break;
            case PROPERTY_READONLY_BOX:
                control = new wxTextCtrl(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
                break;
            case PROPERTY_BUTTON:
            case PROPERTY_DEFAULT_BUTTON: {
                wxButton* button = new wxButton(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
                if (c.kind == PROPERTY_DEFAULT_BUTTON) button->SetDefault();
                control = button;
                break;
            }
            // Three states, so that a flag set on some of the selected records shows as such; a
            // click still sets or clears it.
            case PROPERTY_CHECK_BOX:
                control = new wxCheckBox(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
                break;
            case PROPERTY_RADIO_FIRST:
                control = new wxRadioButton(dialog, id, text, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
                break;
            case PROPERTY_RADIO: control = new wxRadioButton(dialog, id, text); break;
            case PROPERTY_CHOICE: control = new wxChoice(dialog, id); break;
            case PROPERTY_LIST:
                control = new wxListBox(dialog, id, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                        wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
                break;
            case PROPERTY_TEXT_LINES:
                control = new wxTextCtrl(dialog, id, text, wxDefaultPosition, wxDefaultSize,
                                         wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
                break;
            case PROPERTY_SCROLL_BAR:
                control = new wxScrollBar(dialog, id, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
                break;
            case PROPERTY_PATH_LABEL:
                control = new wxStaticText(dialog, id, text, wxDefaultPosition, wxDefaultSize,
                                           wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
                break;
            default: control = custom; break;
        }
        // A custom entry without its window keeps its place with an empty label.
        if (control == nullptr) control = new wxStaticText(dialog, wxID_ANY, wxEmptyString);
        controls.push_back(control);
    }

    // Dialog units of the dialog's font, measured over a long span so rounding does not matter.
    const wxSize span = dialog->ConvertDialogToPixels(wxSize(400, 800));
    std::vector<LayoutSize> best;
    for (int i = 0; i < table->count; i++) {
        wxSize size = controls[static_cast<size_t>(i)]->GetBestSize();
        if (table->controls[i].kind == PROPERTY_CUSTOM) size = controls[static_cast<size_t>(i)]->GetSize();
        best.push_back(LayoutSize{size.x, size.y});
    }
    std::vector<LayoutRect> rects(static_cast<size_t>(table->count));
    LayoutSize client = {0, 0};
    DialogLayout_Place(table, span.x / 400.0, span.y / 800.0, best.data(), rects.data(), &client);
    for (int i = 0; i < table->count; i++) {
        const LayoutRect& r = rects[static_cast<size_t>(i)];
        wxWindow* control = controls[static_cast<size_t>(i)];
        if (table->controls[i].kind == PROPERTY_CUSTOM) {
            control->Move(r.x, r.y);
            wxRect footprint = control->GetRect();
            client.width = std::max(client.width, footprint.GetRight() + 1 + r.x);
            client.height = std::max(client.height, footprint.GetBottom() + 1 + r.y);
        } else {
            control->SetSize(r.x, r.y, r.width, r.height);
        }
    }
    dialog->SetClientSize(client.width, client.height);
    if (table->followCount > 0) {
        // A resizable window: never smaller than its table, its following controls placed anew.
        dialog->SetMinClientSize(wxSize(client.width, client.height));
        dialog->Bind(wxEVT_SIZE, [dialog, table, controls, rects, client](wxSizeEvent& event) {
            const wxSize now = dialog->GetClientSize();
            std::vector<LayoutRect> followed(rects.size());
            DialogLayout_Follow(table, rects.data(), client, LayoutSize{now.x, now.y}, followed.data());
            for (size_t i = 0; i < followed.size(); i++) {
                if (table->controls[i].kind == PROPERTY_CUSTOM) continue;
                const LayoutRect& r = followed[i];
                controls[i]->SetSize(r.x, r.y, r.width, r.height);
            }
            event.Skip();
        });
    }
    return controls;
}

void PropertyDialog_CentreOver(wxDialog* dialog, wxWindow* owner) {
    wxRect area = owner != nullptr ? owner->GetScreenRect() : wxRect(wxPoint(0, 0), wxGetDisplaySize());
    wxSize own = dialog->GetSize();
    dialog->Move(area.x + (area.width - own.x) / 2, area.y + (area.height - own.y) / 2);
}
