// Where a key press goes: the menu command of an accelerator, the key table the frame reads, or
// only the control that has the keyboard. While a value box or a list has it, the keys that edit
// text or move in a list (Ctrl+X, C, V, Z, Y and A, the arrows, Home, End, Page Up and Down,
// Delete and Backspace) act there alone, never on the level or the camera.
#pragma once

// What has the keyboard focus, as the window layer sees it.
constexpr int FOCUS_VIEW = 0;  // the drawing area, or a control that takes no text (a button, a check box)
constexpr int FOCUS_TEXT = 1;  // a value box or another text that can be typed into
constexpr int FOCUS_LIST = 2;  // a list

// Where the press goes.
constexpr int KEY_ROUTE_LEVEL = 0;    // into the key table, for the frame's keys
constexpr int KEY_ROUTE_COMMAND = 1;  // the accelerator's menu command (*command)
constexpr int KEY_ROUTE_CONTROL = 2;  // to the focused control alone; the key table does not see it

// The route of a key-table key pressed with these modifiers where focus has the keyboard;
// *command is the accelerator's command for KEY_ROUTE_COMMAND, else 0.
int KeyRoute_Get(int key, int control, int alt, int shift, int focus, int* command);
int KeyRoute_TextKey(int key, int control);  // 1 for a key a value box or list keeps for itself
