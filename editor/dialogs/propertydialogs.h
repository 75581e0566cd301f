// The property dialogs (Sector Info, Wall Info, Sprite Info, Texture Picker) and the other
// dialogs built from tables (Load MAP, Load GRP: loaddialog.h) as data: the window's title and
// size, and each control's id, kind, text, position and size in dialog units (a quarter of the
// font's mean character width across, an eighth of its height down). The window layer builds
// the windows from these tables and stretches them to the toolkit's controls (dialoglayout.h).
#pragma once

#include <string>

// Kinds of control.
enum PropertyControlKind : int {
    PROPERTY_LABEL = 0,           // static text
    PROPERTY_SUNKEN_LABEL,        // static text in a sunken border (number fields, "Tile Num:" value)
    PROPERTY_VALUE_BOX,           // single-line edit box, tab stop
    PROPERTY_READONLY_BOX,        // single-line edit box the user cannot change
    PROPERTY_BUTTON,              // push button
    PROPERTY_DEFAULT_BUTTON,      // push button that Enter presses
    PROPERTY_CHECK_BOX,           // check box that toggles when clicked
    PROPERTY_RADIO_FIRST,         // radio button starting a group
    PROPERTY_RADIO,               // radio button of the group above
    PROPERTY_CHOICE,              // drop-down list; the height given is the open list's, the closed one is its best
    PROPERTY_CUSTOM,              // placed by its own code: position and size are pixels, not dialog units
    PROPERTY_LIST,                // single-selection list box, not sorted, scrolled both ways as needed; its size is the table's
    PROPERTY_PATH_LABEL,          // static text shortened in the middle when too long (a file path); its width is the table's
    PROPERTY_TEXT_LINES,          // read-only text of many lines, not wrapped, scrolled; its size is the table's
    PROPERTY_ENTER_BOX,           // single-line edit box whose Enter is its own event (not the default button's)
    PROPERTY_AREA,                // an area its owner paints: the caller's window, placed in dialog units; size the table's
    PROPERTY_SCROLL_BAR,          // a vertical scroll bar; its height is the table's
};

constexpr int PROPERTY_ID_NONE = -1;   // controls nothing refers to (labels)
constexpr int PROPERTY_ID_OK = 1;      // the OK button
constexpr int PROPERTY_ID_CANCEL = 2;  // the Cancel button

struct PropertyControl {
    int id;            // control id, PROPERTY_ID_NONE for none
    int kind;          // PropertyControlKind
    const char* text;  // label or button text ("" for none)
    int x, y;          // top-left corner, dialog units (pixels for PROPERTY_CUSTOM)
    int width, height; // size, dialog units (pixels for PROPERTY_CUSTOM)
};

// How a control follows a window the user can resize. A control named by no entry keeps its
// place and size; the window is never made smaller than its table.
constexpr int PROPERTY_FOLLOW_WIDTH = 1;   // grows with the window's width
constexpr int PROPERTY_FOLLOW_HEIGHT = 2;  // grows with its height
constexpr int PROPERTY_FOLLOW_RIGHT = 4;   // keeps its distance from the right edge
constexpr int PROPERTY_FOLLOW_BOTTOM = 8;  // keeps its distance from the bottom edge

struct PropertyFollow {
    int id;      // the control's id
    int follow;  // PROPERTY_FOLLOW_... bits
};

struct PropertyDialog {
    const char* title;              // window caption
    int width, height;              // client size, dialog units
    const PropertyControl* controls;  // in tab order
    int count;                      // entries of controls
    const PropertyFollow* follows;  // for a window the user can resize; null for one of fixed size
    int followCount;                // entries of follows
};

const PropertyDialog* PropertyDialog_SectorInfo();
const PropertyDialog* PropertyDialog_WallInfo();
const PropertyDialog* PropertyDialog_SpriteInfo();
const PropertyDialog* PropertyDialog_TexturePicker();
const PropertyControl* PropertyDialog_ControlFind(const PropertyDialog* dialog, int id);  // the control with id, or null
// The text of the label left of the control with id (the label just before it in the table),
// without its colon; "" when there is none.
std::string PropertyDialog_LabelOf(const PropertyDialog* dialog, int id);
