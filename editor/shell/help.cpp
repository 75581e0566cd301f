// The Help menu: the Keys window is filled from the navigation, property-key and edit-key
// tables and from the menu table's keys, so it lists the keys the program reads.
#include "shell/help.h"

#include "editmode/editmode.h"
#include "model/input.h"
#include "model/window.h"
#include "morvane/morvane.h"
#include "shell/options.h"
#include "shell/tables.h"
#include "view3d/navigation.h"
#include "view3d/propertykeys.h"

namespace {

constexpr const char* KEYS_CAPTION = "Keys";
constexpr const char* ABOUT_CAPTION = "About Morvane";

// The rows a table's help function gives, each "KEY: what".
std::string Rows(int (*row)(int, int*, const char**)) {
    std::string text;
    int key = 0;
    const char* what = nullptr;
    for (int i = 0; row(i, &key, &what); ++i) text += std::string(Input_KeyName(key)) + ": " + what + "\n";
    return text;
}

// A menu item's text without its mnemonic marks, dots and shown key.
std::string ItemName(const std::string& text) {
    std::string name;
    for (char c : text.substr(0, text.find('\t'))) {
        if (c != '&' && c != '.') name += c;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// "KEY: item" for every key the menu table shows beside an item, then the Ctrl keys of the
// accelerator table it does not show.
std::string MenuKeyRows() {
    std::string text;
    for (int i = 0; i < MENU_MAIN_COUNT; ++i) {
        const MenuEntry& entry = MENU_MAIN[i];
        const std::string item = entry.text != nullptr ? entry.text : "";
        const size_t tab = item.find('\t');
        if ((entry.kind == MENU_ITEM || entry.kind == MENU_CHECK_ITEM) && tab != std::string::npos) {
            text += item.substr(tab + 1) + ": " + ItemName(item) + "\n";
        }
    }
    for (int a = 0; a < ACCELERATOR_COUNT; ++a) {
        const std::string key = std::string("Ctrl+") + static_cast<char>(ACCELERATORS[a].key);
        for (int i = 0; i < MENU_MAIN_COUNT; ++i) {
            const MenuEntry& entry = MENU_MAIN[i];
            if (entry.command == ACCELERATORS[a].command && entry.kind != MENU_POPUP_BEGIN && entry.text != nullptr &&
                text.find(key + ":") == std::string::npos) {
                text += key + ": " + ItemName(entry.text) + "\n";
            }
        }
    }
    return text;
}

}  // namespace

std::string Help_KeysText() {
    std::string text = "Moving (both views)\n" + Rows(Navigation_KeyHelpGet);
    text += "\n3D view: on the floor, ceiling or wall under the pointer\n" + Rows(PropertyKeys_HelpGet);
    text += "\n2D view\nPage Up: zoom out (held)\nPage Down: zoom in (held)\nWheel: zoom towards the pointer\n";
    text += Rows(EditMode_KeyHelpGet);
    text += "\nBoth views\nF12: screenshot of the drawing area (grabNNNN.bmp)\n" + MenuKeyRows();
    text += "(Ctrl+Z and Ctrl+Y in a value box take back and bring again its typing.)\n";
    return text;
}

std::string Help_AboutText(const std::string& toolkitVersion) {
    return std::string("Morvane ") + OPTIONS_VERSION + "\nLibrary: libmorvane " + Morvane_VersionGet() +
           "\nToolkit: " + toolkitVersion;
}

void Help_KeysShow() {
    Window_NoticeShow(KEYS_CAPTION, "Every key of the 3D and the 2D view:", Help_KeysText());
}

void Help_AboutShow() { Window_MessageBox(Help_AboutText(Window_ToolkitVersionGet()), ABOUT_CAPTION, MESSAGE_INFO); }
