// Toolkit key codes to the key-table numbers and back, by one explicit table. Codes outside it
// are dropped: indexing the table by the toolkit's code directly would make '-' an Insert and
// '.' a Delete.
#include <wx/defs.h>

#include "model/input.h"
#include "window/input_wx.h"

namespace {

struct KeyPair {
    int toolkit;  // wxKeyCode or the character of a printable key
    int key;      // key-table number
};

constexpr KeyPair KEY_PAIRS[] = {
    {WXK_LEFT, KEY_LEFT},
    {WXK_UP, KEY_UP},
    {WXK_RIGHT, KEY_RIGHT},
    {WXK_DOWN, KEY_DOWN},
    {WXK_PAGEUP, KEY_PAGE_UP},
    {WXK_PAGEDOWN, KEY_PAGE_DOWN},
    {WXK_HOME, KEY_HOME},
    {WXK_END, KEY_END},
    {WXK_INSERT, KEY_INSERT},
    {WXK_DELETE, KEY_DELETE},
    {WXK_BACK, KEY_BACKSPACE},
    {WXK_SPACE, KEY_SPACE},
    {WXK_ESCAPE, KEY_ESCAPE},
    {WXK_SHIFT, KEY_SHIFT},
    {WXK_CONTROL, KEY_CONTROL},
    {WXK_F12, KEY_F12},
    {WXK_NUMPAD_ADD, KEY_NUMPAD_PLUS},
    {WXK_NUMPAD_SUBTRACT, KEY_NUMPAD_MINUS},
    // With Shift held the toolkit may report the shifted character; the unshifted one comes last
    // so that it is the one a key number maps back to.
    {'<', KEY_COMMA},
    {',', KEY_COMMA},
    {'>', KEY_PERIOD},
    {'.', KEY_PERIOD},
    {'[', KEY_BRACKET_OPEN},
    {']', KEY_BRACKET_CLOSE},
};

}  // namespace

int Input_KeyFromToolkit(int code) {
    int key = -1;
    if (code >= 'A' && code <= 'Z') {
        key = KEY_A + (code - 'A');
    } else if (code >= 'a' && code <= 'z') {
        key = KEY_A + (code - 'a');
    } else if (code >= '0' && code <= '9') {
        key = KEY_0 + (code - '0');
    } else {
        for (const KeyPair& pair : KEY_PAIRS) {
            if (pair.toolkit == code) key = pair.key;
        }
    }
    return key;
}

int Input_ToolkitFromKey(int key) {
    int code = WXK_NONE;
    if (key >= KEY_A && key < KEY_A + 26) {
        code = 'A' + (key - KEY_A);
    } else if (key >= KEY_0 && key < KEY_0 + 10) {
        code = '0' + (key - KEY_0);
    } else {
        for (const KeyPair& pair : KEY_PAIRS) {
            if (pair.key == key) code = pair.toolkit;
        }
    }
    return code;
}
