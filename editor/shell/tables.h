// The program's resources as data: the main menu and the accelerator table. The window layer
// builds its menus from these tables (the dialogs' control tables are in dialogs/).
#pragma once

// ---- Command numbers (menu items and accelerators) ----
constexpr int COMMAND_SELECT_GRP = 40001;
constexpr int COMMAND_OPEN_FROM_GRP = 40002;
constexpr int COMMAND_EXIT = 40004;
constexpr int COMMAND_SIZE_640 = 40008;
constexpr int COMMAND_SIZE_800 = 40009;
constexpr int COMMAND_MODE_3D = 40010;
constexpr int COMMAND_SIZE_1024 = 40014;
constexpr int COMMAND_MODE_EDIT = 40017;
constexpr int COMMAND_NEW = 40018;
constexpr int COMMAND_OPEN = 40020;
constexpr int COMMAND_SECTOR_INFO = 40021;
constexpr int COMMAND_WALL_INFO = 40022;
constexpr int COMMAND_GRID_LOCK = 40024;
constexpr int COMMAND_GRID_SIZE_0 = 40025;  // grid sizes 0 .. 6 are 40025 .. 40031
constexpr int COMMAND_GRID_SIZE_6 = 40031;
constexpr int COMMAND_SAVE = 40036;
constexpr int COMMAND_SAVE_AS = 40037;
constexpr int COMMAND_CHECK_MAP = 40040;
constexpr int COMMAND_SPRITE_INFO = 40041;
constexpr int COMMAND_UNDO = 40042;
constexpr int COMMAND_REDO = 40043;
constexpr int COMMAND_GO_TO = 40044;
constexpr int COMMAND_FIND = 40045;
constexpr int COMMAND_TAGS = 40046;
constexpr int COMMAND_TEXTURE_BROWSER = 40047;
constexpr int COMMAND_GRID_FINER = 40048;    // the next grid size (closer lines)
constexpr int COMMAND_GRID_COARSER = 40049;  // the previous grid size
constexpr int COMMAND_HELP_KEYS = 40050;
constexpr int COMMAND_HELP_ABOUT = 40051;
constexpr int COMMAND_RECENT_MENU = 40052;   // marks the File > Recent Files submenu, which the program fills
constexpr int COMMAND_RECENT_FIRST = 40060;  // its entries are 40060 .. 40067
constexpr int COMMAND_SELECT_ALL = 40070;    // every sector and sprite
constexpr int COMMAND_ROTATE_RIGHT = 40071;  // the selection a quarter turn clockwise, as seen in the 2D view
constexpr int COMMAND_ROTATE_LEFT = 40072;   // a quarter turn counter-clockwise
constexpr int COMMAND_MIRROR_X = 40073;      // left to right (x about the selection's centre)
constexpr int COMMAND_MIRROR_Z = 40074;      // top to bottom (z about the selection's centre)
constexpr int COMMAND_SPLIT_VIEW = 40080;    // the plan and the 3D view side by side
constexpr int COMMAND_COPY = 40090;          // the selected sectors and sprites to the clipboard
constexpr int COMMAND_CUT = 40091;           // copy, then delete them
constexpr int COMMAND_PASTE = 40092;         // the clipboard's group follows the pointer until a click
constexpr int COMMAND_DUPLICATE = 40093;     // a copy of the selection follows the pointer until a click

// ---- Main menu ----
enum MenuEntryKind : int {
    MENU_ITEM = 0,       // a command; text may carry "\tCtrl+K", shown beside it
    MENU_CHECK_ITEM,     // a command with a check mark
    MENU_SEPARATOR,
    MENU_POPUP_BEGIN,    // a menu or submenu titled text; entries up to its MENU_POPUP_END belong to it
    MENU_POPUP_END,
};

struct MenuEntry {
    MenuEntryKind kind;
    const char* text;  // as shown, '&' before the mnemonic
    int command;       // 0 for separators and popups
};

extern const MenuEntry MENU_MAIN[];
extern const int MENU_MAIN_COUNT;

// ---- Accelerators (all with Ctrl; keys are key-table numbers: '1', 'G', ...) ----
struct Accelerator {
    int key;
    int command;
};

extern const Accelerator ACCELERATORS[];
extern const int ACCELERATOR_COUNT;
int Accelerator_CommandGet(int key);  // command of Ctrl+key, 0 for none
// The few commands on a key with Shift (and neither Ctrl nor Alt).
extern const Accelerator SHIFT_ACCELERATORS[];
extern const int SHIFT_ACCELERATOR_COUNT;
int Accelerator_ShiftCommandGet(int key);  // command of Shift+key, 0 for none

// ---- Load MAP ----
constexpr int LOADMAP_FIRST_ROOM = 32;  // half the names the first listing of an archive's levels takes
