// Translation of toolkit key codes for the key table.
#pragma once

int Input_KeyFromToolkit(int code);  // key-table number of a wxKeyEvent::GetKeyCode(), -1 when the tables do not use it
int Input_ToolkitFromKey(int key);   // the toolkit's key code of a key-table number, WXK_NONE for a number the tables do not use
