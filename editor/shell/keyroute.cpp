// The routing of key presses between the accelerators, the key table and the focused control.
#include "shell/keyroute.h"

#include "model/input.h"
#include "shell/tables.h"

namespace {

// With Ctrl: cut, copy, paste, undo, redo and select all in the text or list that has the focus.
constexpr int TEXT_CONTROL_KEYS[] = {KEY_LETTER('X'), KEY_LETTER('C'), KEY_LETTER('V'),
                                     KEY_LETTER('Z'), KEY_LETTER('Y'), KEY_LETTER('A')};
// With or without modifiers: moving and deleting in the text or list.
constexpr int TEXT_MOVE_KEYS[] = {KEY_LEFT,    KEY_RIGHT,     KEY_UP,     KEY_DOWN,  KEY_HOME,
                                  KEY_END,     KEY_PAGE_UP,   KEY_PAGE_DOWN, KEY_DELETE, KEY_BACKSPACE};

int Listed(const int* keys, int count, int key) {
    int found = 0;
    for (int i = 0; i < count; ++i) found = found || keys[i] == key;
    return found;
}

}  // namespace

int KeyRoute_TextKey(int key, int control) {
    const int controlKey = control && Listed(TEXT_CONTROL_KEYS, sizeof TEXT_CONTROL_KEYS / sizeof(int), key);
    return controlKey || Listed(TEXT_MOVE_KEYS, sizeof TEXT_MOVE_KEYS / sizeof(int), key) ? 1 : 0;
}

int KeyRoute_Get(int key, int control, int alt, int shift, int focus, int* command) {
    *command = 0;
    int route = KEY_ROUTE_LEVEL;
    if ((focus == FOCUS_TEXT || focus == FOCUS_LIST) && KeyRoute_TextKey(key, control && !alt)) {
        route = KEY_ROUTE_CONTROL;
    } else if (control && !alt && !shift) {
        *command = Accelerator_CommandGet(key);
        if (*command != 0) route = KEY_ROUTE_COMMAND;
    } else if (shift && !control && !alt) {
        *command = Accelerator_ShiftCommandGet(key);
        if (*command != 0) route = KEY_ROUTE_COMMAND;
    }
    return route;
}
