// The clipboard port on wxWidgets: a fragment goes on the system clipboard as our own format and,
// beside it, as plain text for other programs; only our own format is ever read back.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>

#include "model/window.h"
#include "morvane/fragment.h"

namespace {

wxDataFormat FragmentFormat() { return wxDataFormat(wxString::FromUTF8(FRAGMENT_MIME_TYPE)); }

}  // namespace

int Window_ClipboardPut(const std::vector<unsigned char>& bytes, const std::string& text) {
    int done = 0;
    if (wxTheClipboard->Open()) {
        wxCustomDataObject* fragment = new wxCustomDataObject(FragmentFormat());
        fragment->SetData(bytes.size(), bytes.data());
        wxDataObjectComposite* both = new wxDataObjectComposite();
        both->Add(fragment, true);  // preferred: what another Morvane asks for first
        both->Add(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
        // The clipboard owns the objects from here, whether it takes them or not.
        done = wxTheClipboard->SetData(both) ? 1 : 0;
        wxTheClipboard->Close();
    }
    return done;
}

int Window_ClipboardTake(std::vector<unsigned char>* bytes, size_t limit) {
    int found = 0;
    bytes->clear();
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(FragmentFormat())) {
            wxCustomDataObject fragment(FragmentFormat());
            if (wxTheClipboard->GetData(fragment)) {
                const unsigned char* data = static_cast<const unsigned char*>(fragment.GetData());
                const size_t size = std::min(fragment.GetSize(), limit);
                if (data != nullptr) bytes->assign(data, data + size);
                found = 1;
            }
        }
        wxTheClipboard->Close();
    }
    return found;
}
