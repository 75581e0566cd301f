// Undo and redo inside one value box, for text controls the toolkit gives no undo of their own:
// Ctrl+Z puts back the text the box had when it took the keyboard, Ctrl+Y the text undone, as if
// typed (so the record follows the box as it follows any typing). Controls are told apart by
// an opaque identity the window layer gives.
#pragma once

#include <string>

void TextUndo_Focus(const void* box, const std::string& text);  // the box took the keyboard holding text
// The text Ctrl+Z puts into the box now holding current; 1 when there is one (*restore), else 0.
int TextUndo_Undo(const void* box, const std::string& current, std::string* restore);
// The text Ctrl+Y puts back after an undo, while nothing was typed since; 1 when there is one.
int TextUndo_Redo(const void* box, const std::string& current, std::string* restore);
