// One level of undo per value box: the text it had when it took the keyboard.
#include "shell/textundo.h"

namespace {

struct TextUndoState {
    const void* box;     // the box that has the keyboard, nullptr before the first
    std::string before;  // its text when it took the keyboard
    std::string undone;  // the text the last undo replaced
    int canRedo;         // 1 after an undo, until the box's text changes otherwise
};

TextUndoState textUndo = {nullptr, std::string(), std::string(), 0};

}  // namespace

// Each time the box takes the keyboard its typing starts afresh, as its step in the history does.
void TextUndo_Focus(const void* box, const std::string& text) { textUndo = TextUndoState{box, text, std::string(), 0}; }

int TextUndo_Undo(const void* box, const std::string& current, std::string* restore) {
    int undo = box == textUndo.box && current != textUndo.before ? 1 : 0;
    if (undo) {
        *restore = textUndo.before;
        textUndo.undone = current;
        textUndo.canRedo = 1;
    }
    return undo;
}

int TextUndo_Redo(const void* box, const std::string& current, std::string* restore) {
    int redo = box == textUndo.box && textUndo.canRedo && current == textUndo.before ? 1 : 0;
    if (redo) {
        *restore = textUndo.undone;
        textUndo.canRedo = 0;
    }
    return redo;
}
