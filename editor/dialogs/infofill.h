// What an info window shows, as plain data: the texts of its fields and boxes and the states of
// its check boxes in fill order, and the value parsing its boxes share. The window layer puts
// these into the controls without notifications, so showing a record never writes it back.
#pragma once

#include <string>
#include <vector>

#include "model/fieldrange.h"

struct PropertyDialog;

constexpr int INFO_TEXT_SIZE = 32;  // bytes of one shown text, terminator included
constexpr int INFO_FILL_MAX = 24;   // texts or check boxes of one window
constexpr int INFO_LIST_MAX = 4;    // drop-down lists of one window

// Value boxes: how their text is read.
constexpr int INFO_BOX_NONE = 0;      // not a box with a setter (fields, display-only boxes, other controls)
constexpr int INFO_BOX_SIGNED = 1;    // an optional leading minus, then digits
constexpr int INFO_BOX_UNSIGNED = 2;  // digits only
constexpr int INFO_BOX_DECIMAL = 3;   // an optional leading minus, digits, an optional point and more digits

struct InfoText {
    int id;                      // control id
    char text[INFO_TEXT_SIZE];   // what it shows ("" when nothing is shown)
};

constexpr int INFO_CHECK_MIXED = 2;  // a check box's flag is set on some of the selected records only
constexpr int INFO_LIST_MIXED = -1;  // a list's entry differs across the selected records: none is shown

struct InfoCheck {
    int id;     // control id
    int value;  // 0, 1 or INFO_CHECK_MIXED
};

struct InfoList {
    int id;     // control id
    int entry;  // entry selected (0 when nothing is shown, INFO_LIST_MIXED)
};

struct InfoFill {
    int shown;                       // record shown, -1 for none (every control cleared and disabled, unless selected)
    int selected;                    // selected records of the window's kind the fill stands for (0: the record alone)
    int textCount;
    InfoText texts[INFO_FILL_MAX];   // in fill order
    int checkCount;
    InfoCheck checks[INFO_FILL_MAX]; // in fill order
    int listCount;
    InfoList lists[INFO_LIST_MAX];   // the drop-down lists' entries
};

// What applying a box's text did.
constexpr int INFO_VALUE_IGNORED = 0;  // not a whole value of the box's form (yet): nothing changed, the text stays
constexpr int INFO_VALUE_APPLIED = 1;  // the record took the value
constexpr int INFO_VALUE_REFUSED = 2;  // a value the field cannot hold: refused with the reason, the box shows the value kept

// Parses a box's text as a whole: 1 with the value when it is an integer of the int range in the
// box's form (INFO_BOX_SIGNED or INFO_BOX_UNSIGNED), else 0 (empty, stray characters, overflow).
int Info_ValueParse(const char* text, int kind, int* value);
// Parses a decimal box's text as a whole (INFO_BOX_DECIMAL: "-12", "3.5", "-.25", "7."): 1 with
// the value when it has at most INFO_TEXT_SIZE - 1 characters and at least one digit, else 0.
int Info_DecimalParse(const char* text, double* value);
// Parses a box's text as a whole integer of the box's form whatever its size: 1 with the value
// (saturated at INFO_WHOLE_LIMIT, so an overlong number is still one outside every range), else 0.
constexpr long long INFO_WHOLE_LIMIT = 1000000000000000000LL;
int Info_WholeParse(const char* text, int kind, long long* value);
// The name a refusal gives a box: its label and window ("Floor shade in Sector Info").
std::string Info_FieldName(const PropertyDialog* dialog, int id);

// A palette as the box shows it: the file keeps it in one byte, which the library reads as
// signed, so the box shows the byte (200, not -56), in the range it takes.
inline int Info_PaletteByte(int palette) { return palette & 0xFF; }

// ---- Undo steps ----
// The typing in one value box is one step until the box loses the keyboard; a click, a list
// choice or a chosen texture is one step.
constexpr int INFO_WINDOW_SECTOR = 0;
constexpr int INFO_WINDOW_WALL = 1;
constexpr int INFO_WINDOW_SPRITE = 2;
int Info_StepId(int window, int record, int control);  // one id per window, record and control
void Info_BoxEditBegin(int window, int record, int control);  // before a typed value is applied
void Info_BoxEditEnd();                                       // the box lost the keyboard (or its window went)
void Info_ActionBegin(int window, int record, int control);   // before a click, choice or texture applies
void Info_ActionEnd();                                        // after it

// ---- The selection ----
// What a window shows and changes: the selected records of its kind (sectors, walls as lines,
// sprites) when the selection holds any, in ascending order; otherwise the record alone (none for
// -1). targets gets them; returns how many of them are selected (0: the record alone).
int Info_TargetsGet(int window, int record, std::vector<int>* targets);
int Info_OneOf(const std::vector<int>& targets);  // the one record of targets, -1 for several or none
// Fill entries over the targets (not empty): the value when every target holds the same, else
// an empty text, INFO_CHECK_MIXED or INFO_LIST_MIXED.
void Info_CommonNumberAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record));
void Info_CommonDecimalAdd(InfoFill* fill, int id, const std::vector<int>& targets, double (*get)(int record));
void Info_CommonCheckAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record));
void Info_CommonListAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record));
// The record number field: the number of the one target, "3 selected" for several.
void Info_RecordNumberAdd(InfoFill* fill, int id, const std::vector<int>& targets);

// ---- Value boxes ----
// A whole-number box of an info window bound to a field of the window's kind of record.
struct InfoBoxBinding {
    int id;                                      // the box
    int kind;                                    // INFO_BOX_SIGNED or INFO_BOX_UNSIGNED
    FieldRange range;                            // what the file holds; other values are refused
    int (*get)(int record);
    void (*set)(int record, int value);
    int (*setRefusable)(int record, int value);  // instead of set (or null): 0 when it refused, with its reason
};
struct PropertyDialog;
// The text typed into box b applied to the targets (none: nothing shown) as the window's value-box
// step: parsed in b's form, admitted to b's range (a value outside is refused, named as the field
// of dialog), then set on each (a setter that refuses one takes the value back from all).
// INFO_VALUE_IGNORED (no target, or not yet a number of the box's form), INFO_VALUE_APPLIED or
// INFO_VALUE_REFUSED. The caller announces an applied value.
int Info_WholeApply(int window, const std::vector<int>& targets, const InfoBoxBinding* b, const char* text,
                    const PropertyDialog* dialog);

// ---- Check boxes ----
// A check box of an info window bound to a flag of the window's kind of record.
struct InfoCheckBinding {
    int id;                            // the check box
    int (*get)(int record);
    void (*set)(int record, int on);
};
// The flag of the check box id toggled on the targets as one step of the window, announced as a
// change of kind (CHANGE_SECTORS, ...): cleared on all when every target has it, else set on all
// (a mixed box is set by its first click). Nothing while a drawing is open (refused with its
// reason), for no target or for an id not in checks. 1 when the flag was toggled.
int Info_CheckToggle(int window, const std::vector<int>& targets, int id, const InfoCheckBinding* checks, int count,
                     int kind);

// The info windows' listener of the step API: each window showing a kind of record that changed
// fills itself again, except the one the change was made in (its controls show it already, and a
// box being typed into keeps its text).
struct StepChange;
void Info_ChangeHear(const StepChange& change);
void Info_SpriteGoneForget();  // a new level: no deleted sprite is shown again

// ---- Filling (used by the info windows' logic) ----
void Info_FillClear(InfoFill* fill, int shown);        // no texts or checks yet
void Info_TextAdd(InfoFill* fill, int id, const char* text);
void Info_NumberAdd(InfoFill* fill, int id, int value); // "%d"
void Info_CheckAdd(InfoFill* fill, int id, int value);  // 0 or 1
void Info_ListAdd(InfoFill* fill, int id, int entry);
void Info_DecimalAdd(InfoFill* fill, int id, double value); // four decimals, trailing zeros dropped ("12.5", "-3")
int Info_ListEntryGet(const InfoFill* fill, int id);    // the list's entry, 0 when the fill has no such list
