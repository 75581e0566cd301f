// The Help menu: the Keys window is filled from the navigation, property-key and edit-key
// tables, so it lists the keys the views read.
#include "shell/help.h"

#include "editmode/editmode.h"
#include "model/input.h"
#include "model/window.h"
#include "morvane/morvane.h"
#include "shell/options.h"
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

}  // namespace

std::string Help_KeysText() {
    std::string text = "Moving (both views)\n" + Rows(Navigation_KeyHelpGet);
    text += "\n3D view: on the floor, ceiling or wall under the pointer\n" + Rows(PropertyKeys_HelpGet);
    text += "\n2D view\nPage Up: zoom out (held)\nPage Down: zoom in (held)\nWheel: zoom towards the pointer\n";
    text += Rows(EditMode_KeyHelpGet);
    text += "\nBoth views\nF12: screenshot of the drawing area (grabNNNN.bmp)\n"
            "F2, F3: 3D view, 2D view\nF6, F5: finer, coarser grid\n"
            "Ctrl+Z, Ctrl+Y: undo, redo (in a value box: its typing)\n";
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
