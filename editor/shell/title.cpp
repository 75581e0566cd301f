// The main window's title follows the open level: the step API's announcements and the file
// workflow (a new name, New, a load) bring it up to date.
#include "shell/title.h"

#include "model/window.h"
#include "model/model.h"
#include "shell/file.h"

namespace {

struct TitleState {
    std::string shown;  // the title last set, "" before the first
};

TitleState title;

}  // namespace

std::string Title_Text(const std::string& name, int named, int open, int modified) {
    std::string text = TITLE_PROGRAM;
    if (named || open || modified) {
        const size_t slash = name.rfind('/');
        std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        if (!named || base.empty()) base = TITLE_UNTITLED;
        text = (modified ? "*" : "") + base + " - " + TITLE_PROGRAM;
    }
    return text;
}

void Title_Update() {
    std::string text = Title_Text(File_NameGet(), File_NamedGet(), File_OpenGet(), Model_ModifiedGet());
    if (text != title.shown) {
        title.shown = text;
        Window_TitleSet(text);
    }
}

void Title_Reset() { title.shown.clear(); }
