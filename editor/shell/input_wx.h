// Translation of toolkit key codes for the key table.
#pragma once

int Input_KeyFromToolkit(int code);  // key-table number of a wxKeyEvent::GetKeyCode(), -1 when the tables do not use it
