// The menu, accelerator and dialog tables.
#include "shell/tables.h"

#include "model/input.h"

// Holds the main menu and the keyboard shortcuts as constant arrays, with two lookups that turn a
// key into a command number. The menu is a flat list whose nesting comes only from order: each
// popup's begin entry needs its own end entry, and entries between the two belong to it. The
// shortcut shown after a tab in an item's text is only a label; the binding is a separate entry in
// the arrays further down, so a changed Ctrl shortcut has to be edited in both places. Nothing
// here changes at run time, and both lookups answer 0 for an unbound key.
const MenuEntry MENU_MAIN[] = {
    {MENU_POPUP_BEGIN, "&File", 0},
    {MENU_ITEM, "Select GRP &File...", COMMAND_SELECT_GRP},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "&New\tCtrl+N", COMMAND_NEW},
    {MENU_ITEM, "&Open...\tCtrl+O", COMMAND_OPEN},
    {MENU_ITEM, "Open from &GRP...\tCtrl+G", COMMAND_OPEN_FROM_GRP},
    {MENU_POPUP_BEGIN, "&Recent Files", COMMAND_RECENT_MENU},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "&Save \tCtrl+S", COMMAND_SAVE},
    {MENU_ITEM, "Save &as...", COMMAND_SAVE_AS},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "Check &Map...", COMMAND_CHECK_MAP},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "E&xit\tCtrl+X", COMMAND_EXIT},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_POPUP_BEGIN, "&Edit", 0},
    {MENU_ITEM, "&Undo\tCtrl+Z", COMMAND_UNDO},
    {MENU_ITEM, "&Redo\tCtrl+Y", COMMAND_REDO},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "Select &All\tCtrl+A", COMMAND_SELECT_ALL},
    {MENU_ITEM, "Rotate Selection R&ight\tCtrl+R", COMMAND_ROTATE_RIGHT},
    {MENU_ITEM, "Rotate Selection &Left\tCtrl+L", COMMAND_ROTATE_LEFT},
    {MENU_ITEM, "&Mirror Selection Left to Right\tCtrl+M", COMMAND_MIRROR_X},
    {MENU_ITEM, "Mirror Selection Top to &Bottom\tCtrl+B", COMMAND_MIRROR_Z},
    {MENU_ITEM, "Cu&t\tShift+Del", COMMAND_CUT},
    {MENU_ITEM, "&Copy\tCtrl+C", COMMAND_COPY},
    {MENU_ITEM, "&Paste\tCtrl+V", COMMAND_PASTE},
    {MENU_ITEM, "&Duplicate\tCtrl+D", COMMAND_DUPLICATE},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "&Find...\tCtrl+F", COMMAND_FIND},
    {MENU_ITEM, "&Go To...", COMMAND_GO_TO},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_POPUP_BEGIN, "&View", 0},
    {MENU_CHECK_ITEM, "&3D Mode\tF2", COMMAND_MODE_3D},
    {MENU_CHECK_ITEM, "&Edit Mode\tF3", COMMAND_MODE_EDIT},
    {MENU_CHECK_ITEM, "&Split View", COMMAND_SPLIT_VIEW},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_POPUP_BEGIN, "&Grid Size", 0},
    {MENU_CHECK_ITEM, "&0 (none)", COMMAND_GRID_SIZE_0 + 0},
    {MENU_CHECK_ITEM, "&1 (64 units)", COMMAND_GRID_SIZE_0 + 1},
    {MENU_CHECK_ITEM, "&2 (32 units)", COMMAND_GRID_SIZE_0 + 2},
    {MENU_CHECK_ITEM, "&3 (16 units)", COMMAND_GRID_SIZE_0 + 3},
    {MENU_CHECK_ITEM, "&4 (8 units)", COMMAND_GRID_SIZE_0 + 4},
    {MENU_CHECK_ITEM, "&5 (4 units)", COMMAND_GRID_SIZE_0 + 5},
    {MENU_CHECK_ITEM, "&6 (2 units)", COMMAND_GRID_SIZE_0 + 6},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_ITEM, "&Finer Grid\tF6", COMMAND_GRID_FINER},
    {MENU_ITEM, "&Coarser Grid\tF5", COMMAND_GRID_COARSER},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_CHECK_ITEM, "Grid &Lock", COMMAND_GRID_LOCK},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_POPUP_BEGIN, "&Window", 0},
    {MENU_POPUP_BEGIN, "Window &Size", 0},
    {MENU_CHECK_ITEM, "640 x 480\tCtrl+1", COMMAND_SIZE_640},
    {MENU_CHECK_ITEM, "800 x 600\tCtrl+2", COMMAND_SIZE_800},
    {MENU_CHECK_ITEM, "1024 x 768\tCtrl+3", COMMAND_SIZE_1024},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_CHECK_ITEM, "&Sector Info", COMMAND_SECTOR_INFO},
    {MENU_CHECK_ITEM, "&Wall Info", COMMAND_WALL_INFO},
    {MENU_CHECK_ITEM, "S&prite Info", COMMAND_SPRITE_INFO},
    {MENU_SEPARATOR, nullptr, 0},
    {MENU_CHECK_ITEM, "&Tags", COMMAND_TAGS},
    {MENU_CHECK_ITEM, "Te&xture Browser\tCtrl+T", COMMAND_TEXTURE_BROWSER},
    {MENU_POPUP_END, nullptr, 0},
    {MENU_POPUP_BEGIN, "&Help", 0},
    {MENU_ITEM, "&Keys", COMMAND_HELP_KEYS},
    {MENU_ITEM, "&About Morvane", COMMAND_HELP_ABOUT},
    {MENU_POPUP_END, nullptr, 0},
};
// Counts every entry, separators and popup ends included. It has to be computed here, where the
// array's size is known: the header declares the array without a bound, so sizeof cannot be
// applied to it elsewhere.
const int MENU_MAIN_COUNT = static_cast<int>(sizeof MENU_MAIN / sizeof MENU_MAIN[0]);

// Letters are stored as capitals and compared exactly. A key should appear once, since the search
// stops at its first match; a command may repeat, as COMMAND_EXIT does under both X and Q.
const Accelerator ACCELERATORS[] = {
    {'1', COMMAND_SIZE_640}, {'2', COMMAND_SIZE_800}, {'3', COMMAND_SIZE_1024}, {'G', COMMAND_OPEN_FROM_GRP},
    {'N', COMMAND_NEW},      {'O', COMMAND_OPEN},     {'S', COMMAND_SAVE},      {'X', COMMAND_EXIT},
    {'Z', COMMAND_UNDO},     {'Y', COMMAND_REDO},     {'F', COMMAND_FIND},      {'Q', COMMAND_EXIT},
    {'T', COMMAND_TEXTURE_BROWSER}, {'A', COMMAND_SELECT_ALL}, {'R', COMMAND_ROTATE_RIGHT}, {'L', COMMAND_ROTATE_LEFT},
    {'M', COMMAND_MIRROR_X},       {'B', COMMAND_MIRROR_Z},
    {'C', COMMAND_COPY},     {'V', COMMAND_PASTE},    {'D', COMMAND_DUPLICATE},
};
const int ACCELERATOR_COUNT = static_cast<int>(sizeof ACCELERATORS / sizeof ACCELERATORS[0]);

// Searches from the front and does not look at Ctrl itself, so the caller must have checked it.
// 'G' matches the fourth entry and gives 40002, while 'g' has a different code and gives 0.
int Accelerator_CommandGet(int key) {
    int command = 0;
    // A command of 0 means "not found yet" and also ends the search once it changes, so no table
    // entry may use 0 as its command.
    for (int i = 0; command == 0 && i < ACCELERATOR_COUNT; ++i) {
        if (ACCELERATORS[i].key == key) command = ACCELERATORS[i].command;
    }
    return command;
}

// Cut is bound here because Ctrl+X already exits the program in the Ctrl table.
const Accelerator SHIFT_ACCELERATORS[] = {
    {KEY_DELETE, COMMAND_CUT},
};
const int SHIFT_ACCELERATOR_COUNT = static_cast<int>(sizeof SHIFT_ACCELERATORS / sizeof SHIFT_ACCELERATORS[0]);

// Works as the Ctrl lookup does, on its own table. The key number carries no modifiers, so the
// caller chooses between the two functions; KEY_DELETE gives COMMAND_CUT here after one step.
int Accelerator_ShiftCommandGet(int key) {
    int command = 0;
    for (int i = 0; command == 0 && i < SHIFT_ACCELERATOR_COUNT; ++i) {
        if (SHIFT_ACCELERATORS[i].key == key) command = SHIFT_ACCELERATORS[i].command;
    }
    return command;
}
