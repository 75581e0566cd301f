// Shared filling and parsing of the info windows.
#include "dialogs/infofill.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "morvane/types.h"
#include "dialogs/propertydialogs.h"
#include "model/picks.h"
#include "model/step.h"
#include "model/history.h"
#include "model/infowindows.h"
#include "model/many.h"
#include "model/model.h"
#include "model/selection.h"
#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/wallinfo.h"

namespace {

int spriteGone = -1;  // the sprite Sprite Info showed until it was deleted, -1 for none

// Any window other than the sector and wall ones counts as the sprite window, here and in Valid.
int SelectKind(int window) {
    return window == INFO_WINDOW_SECTOR ? SELECT_SECTOR : window == INFO_WINDOW_WALL ? SELECT_WALL : SELECT_SPRITE;
}

int Valid(int window, int record) {
    if (window == INFO_WINDOW_SECTOR) return SectorInfo_Valid(record);
    if (window == INFO_WINDOW_WALL) return WallInfo_Valid(record);
    return SpriteInfo_Valid(record);
}

// Reads the first record before the loop, so targets must hold at least one; a single record
// always counts as the same. Decimals are compared exactly, so two values that would print alike
// can still differ.
template <typename Value>
bool AllSame(const std::vector<int>& targets, Value (*get)(int)) {
    bool same = true;
    const Value first = get(targets[0]);
    for (size_t i = 1; i < targets.size() && same; i++) same = get(targets[i]) == first;
    return same;
}

}  // namespace

// Collects the records a window's edits go to: the valid selected ones of its kind, or else the
// shown record if that is valid. The result counts only the selected ones, so 0 with one target
// means the fallback was taken, and 0 with no targets means there is nothing to edit.
int Info_TargetsGet(int window, int record, std::vector<int>* targets) {
    targets->clear();
    const int kind = SelectKind(window);
    const int count = Selection_CountGet(kind);
    for (int i = 0; i < count; i++) {
        const int item = Valid(window, Selection_ItemGet(kind, i));
        if (item != -1) targets->push_back(item);
    }
    const int selected = static_cast<int>(targets->size());
    if (selected == 0 && Valid(window, record) != -1) targets->push_back(record);
    return selected;
}

// -1 stands both for no record and for several.
int Info_OneOf(const std::vector<int>& targets) { return targets.size() == 1 ? targets[0] : -1; }

// A value the records do not share leaves the box empty. Info_WholeParse rejects empty text, so
// applying such a box unchanged alters no record.
void Info_CommonNumberAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record)) {
    if (AllSame(targets, get)) {
        Info_NumberAdd(fill, id, get(targets[0]));
    } else {
        Info_TextAdd(fill, id, "");
    }
}

void Info_CommonDecimalAdd(InfoFill* fill, int id, const std::vector<int>& targets, double (*get)(int record)) {
    if (AllSame(targets, get)) {
        Info_DecimalAdd(fill, id, get(targets[0]));
    } else {
        Info_TextAdd(fill, id, "");
    }
}

// Each value is reduced to 0 or 1 before comparing, so flags of 4 and 1 both count as on. Once
// mixed, the value stays mixed whatever the later records hold.
void Info_CommonCheckAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record)) {
    if (fill->checkCount < INFO_FILL_MAX) {
        int value = get(targets[0]) ? 1 : 0;
        for (size_t i = 1; i < targets.size(); i++) {
            if ((get(targets[i]) ? 1 : 0) != value) value = INFO_CHECK_MIXED;
        }
        fill->checks[fill->checkCount++] = InfoCheck{id, value};
    }
}

void Info_CommonListAdd(InfoFill* fill, int id, const std::vector<int>& targets, int (*get)(int record)) {
    Info_ListAdd(fill, id, AllSame(targets, get) ? get(targets[0]) : INFO_LIST_MIXED);
}

void Info_RecordNumberAdd(InfoFill* fill, int id, const std::vector<int>& targets) {
    if (targets.size() == 1) {
        Info_NumberAdd(fill, id, targets[0]);
    } else {
        Info_TextAdd(fill, id, (std::to_string(targets.size()) + " selected").c_str());
    }
}


// Accepts digits only, with a leading minus for signed boxes; spaces, a plus sign, a lone minus
// and empty text fail. On failure the caller's value is left untouched.
int Info_ValueParse(const char* text, int kind, int* value) {
    int valid = 0;
    if (text != nullptr && (kind == INFO_BOX_SIGNED || kind == INFO_BOX_UNSIGNED)) {
        const char* p = text;
        bool negative = kind == INFO_BOX_SIGNED && *p == '-';
        if (negative) p++;
        long long magnitude = 0;
        bool digits = *p != '\0';
        bool inRange = true;
        for (; *p != '\0' && digits; p++) {
            digits = *p >= '0' && *p <= '9';
            if (digits && inRange) {
                magnitude = magnitude * 10 + (*p - '0');
                // One past INT_MAX is let through because INT_MIN has that magnitude:
                // "-2147483648" passes, while "2147483648" is turned down by the final range test.
                // Past this bound the magnitude stops growing, so long input cannot overflow it.
                inRange = magnitude <= static_cast<long long>(INT_MAX) + 1;
            }
        }
        long long v = negative ? -magnitude : magnitude;
        if (digits && inRange && v >= INT_MIN && v <= INT_MAX) {
            *value = static_cast<int>(v);
            valid = 1;
        }
    }
    return valid;
}

// Takes the same syntax as Info_ValueParse, but a number too large for an int still parses, so
// that the range check can answer it instead of the text being ignored.
int Info_WholeParse(const char* text, int kind, long long* value) {
    int valid = 0;
    if (text != nullptr && (kind == INFO_BOX_SIGNED || kind == INFO_BOX_UNSIGNED)) {
        const char* p = text;
        bool negative = kind == INFO_BOX_SIGNED && *p == '-';
        if (negative) p++;
        long long magnitude = 0;
        bool digits = *p != '\0';
        for (; *p != '\0' && digits; p++) {
            digits = *p >= '0' && *p <= '9';
            // The magnitude sticks at the limit once another digit could reach it. Were the limit
            // 1000, 99 followed by a 9 would give 999, while 100 followed by any digit would give
            // 1000 and stay there.
            if (digits) magnitude = magnitude >= INFO_WHOLE_LIMIT / 10 ? INFO_WHOLE_LIMIT : magnitude * 10 + (*p - '0');
        }
        if (digits) {
            *value = negative ? -magnitude : magnitude;
            valid = 1;
        }
    }
    return valid;
}

std::string Info_FieldName(const PropertyDialog* dialog, int id) {
    return PropertyDialog_LabelOf(dialog, id) + " in " + dialog->title;
}

// Digits may stand on either side of the point, so "-.5" and "5." pass, while "." and "-" fail for
// want of a digit. Exponents are rejected, as is text of INFO_TEXT_SIZE characters or more.
int Info_DecimalParse(const char* text, double* value) {
    int valid = 0;
    if (text != nullptr && std::strlen(text) < static_cast<size_t>(INFO_TEXT_SIZE)) {
        const char* p = text;
        if (*p == '-') p++;
        int digits = 0;
        int points = 0;
        bool clean = true;
        for (; *p != '\0' && clean; p++) {
            if (*p >= '0' && *p <= '9') {
                digits++;
            } else if (*p == '.' && points == 0) {
                points++;
            } else {
                clean = false;
            }
        }
        // The text is only digits, one point and a sign here, which strtod reads whole in the
        // "C" numeric locale the program runs in.
        if (clean && digits > 0) {
            *value = std::strtod(text, nullptr);
            valid = 1;
        }
    }
    return valid;
}

// Packs window, record and control into one number, so each box of each record has its own step
// id: control 5 of record 3 gives (window * records + 3) * 4096 + 5. The masks work as remainders
// only while both sizes are powers of two; otherwise different records could share an id.
int Info_StepId(int window, int record, int control) {
    constexpr int CONTROLS = 4096;  // control ids are below this
    int records = MAX_SPRITES;      // the largest store
    return (window * records + (record & (records - 1))) * CONTROLS + (control & (CONTROLS - 1));
}

void Info_BoxEditBegin(int window, int record, int control) {
    Step_Begin(STEP_KIND_VALUE_BOX, Info_StepId(window, record, control));
}

// Ends the open step only if it is a value box edit, so a step of another kind stays open.
void Info_BoxEditEnd() {
    if (Step_KindGet() == STEP_KIND_VALUE_BOX) Step_End();
}

void Info_ActionBegin(int window, int record, int control) {
    Step_Begin(STEP_KIND_ACTION, Info_StepId(window, record, control));
}

void Info_ActionEnd() { Step_End(); }

// Resetting the counts is enough: entries past them are never read, and the add functions
// overwrite them.
void Info_FillClear(InfoFill* fill, int shown) {
    fill->shown = shown;
    fill->selected = 0;
    fill->textCount = 0;
    fill->checkCount = 0;
    fill->listCount = 0;
}

// Text longer than the entry is cut and still terminated; once the fill is full, further entries
// are dropped.
void Info_TextAdd(InfoFill* fill, int id, const char* text) {
    if (fill->textCount < INFO_FILL_MAX) {
        InfoText& entry = fill->texts[fill->textCount++];
        entry.id = id;
        std::snprintf(entry.text, sizeof entry.text, "%s", text);
    }
}

void Info_NumberAdd(InfoFill* fill, int id, int value) {
    char text[INFO_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%d", value);
    Info_TextAdd(fill, id, text);
}

void Info_CheckAdd(InfoFill* fill, int id, int value) {
    if (fill->checkCount < INFO_FILL_MAX) fill->checks[fill->checkCount++] = InfoCheck{id, value ? 1 : 0};
}

void Info_ListAdd(InfoFill* fill, int id, int entry) {
    if (fill->listCount < INFO_LIST_MAX) fill->lists[fill->listCount++] = InfoList{id, entry};
}

// Prints four decimals, then trims: "2.5000" becomes "2.5", and "3.0000" loses its zeros and then
// the bare point, leaving "3".
void Info_DecimalAdd(InfoFill* fill, int id, double value) {
    char text[INFO_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%.4f", value);
    char* point = std::strchr(text, '.');
    if (point != nullptr) {
        char* end = point + std::strlen(point) - 1;
        while (end > point && *end == '0') *end-- = '\0';
        if (end == point) *end = '\0';
    }
    // A value that rounds to zero from below shows as 0, not -0.
    if (std::strcmp(text, "-0") == 0) std::snprintf(text, sizeof text, "0");
    Info_TextAdd(fill, id, text);
}

// An id that was not added gives 0, the same as an entry of 0; if an id was added twice, the later
// one counts.
int Info_ListEntryGet(const InfoFill* fill, int id) {
    int entry = 0;
    for (int i = 0; i < fill->listCount; i++) {
        if (fill->lists[i].id == id) entry = fill->lists[i].entry;
    }
    return entry;
}

// Text that is no number, or an empty target list, is ignored before any step begins. A number
// outside the field's range is refused, also without a step. The step begun for an admitted value
// is left open here; Info_BoxEditEnd closes it.
int Info_WholeApply(int window, const std::vector<int>& targets, const InfoBoxBinding* b, const char* text,
                    const PropertyDialog* dialog) {
    long long value = 0;
    int result = INFO_VALUE_IGNORED;
    if (!targets.empty() && Info_WholeParse(text, b->kind, &value)) {
        const std::string field = Info_FieldName(dialog, b->id);
        result = FieldRange_Admit(field, b->range, value, text) ? INFO_VALUE_APPLIED : INFO_VALUE_REFUSED;
    }
    if (result == INFO_VALUE_APPLIED) {
        Info_BoxEditBegin(window, targets[0], b->id);
        // The cast must follow the range check, since the parsed number may be far wider than an
        // int.
        const int v = static_cast<int>(value);
        // A setter that cannot refuse reports nothing, so it counts as applied.
        const int applied = Many_Apply(targets, [b, v](int record) {
            if (b->setRefusable != nullptr) return b->setRefusable(record, v);
            b->set(record, v);
            return 1;
        });
        if (!applied) result = INFO_VALUE_REFUSED;
    }
    return result;
}

// Returns 1 only when a check was toggled; an id missing from the table changes nothing and begins
// no step.
int Info_CheckToggle(int window, const std::vector<int>& targets, int id, const InfoCheckBinding* checks, int count,
                     int kind) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    const InfoCheckBinding* check = nullptr;
    for (int i = 0; i < count; ++i) {
        if (checks[i].id == id) check = &checks[i];
    }
    int toggled = !targets.empty() && check != nullptr ? 1 : 0;
    if (toggled) {
        // Decided before the first record is written, so all records get the same value: 1, 0, 1
        // becomes all on, and the next toggle turns all off.
        int allOn = 1;
        for (int record : targets) allOn = allOn && check->get(record);
        Info_ActionBegin(window, targets[0], id);
        for (int record : targets) check->set(record, allOn ? 0 : 1);
        Step_Changed(kind, Info_OneOf(targets), window);
        Info_ActionEnd();
    }
    return toggled;
}

// Picks are handled first, so the later parts already see the record newly shown. A window that is
// itself the source of a record change is not refreshed for it, unless the selection changed too.
void Info_ChangeHear(const StepChange& change) {
    // The windows show the records picked, each kind the pick named.
    if (change.kinds & CHANGE_PICK) {
        if (Picks_ChangedGet() & PICKED_SECTOR) SectorInfo_Show(Picks_SectorGet());
        if (Picks_ChangedGet() & PICKED_WALL) WallInfo_Show(Picks_WallGet());
        if (Picks_ChangedGet() & PICKED_SPRITE) SpriteInfo_Show(Picks_SpriteGet());
    }
    // The windows show the selected records of their kind while there are any.
    if (change.kinds & CHANGE_SELECTION) {
        SectorInfo_Refresh();
        WallInfo_Refresh();
        SpriteInfo_Refresh();
    }
    if ((change.kinds & CHANGE_SECTORS) && change.source != INFO_WINDOW_SECTOR) SectorInfo_Refresh();
    if ((change.kinds & CHANGE_WALLS) && change.source != INFO_WINDOW_WALL) WallInfo_Refresh();
    if ((change.kinds & CHANGE_SPRITES) && change.source != INFO_WINDOW_SPRITE) {
        // A sprite Sprite Info showed that went is remembered, so that undo or redo bringing it
        // back shows it again; choosing another sprite forgets it.
        const int shown = SpriteInfo_ShownGet();
        // With sprite 7 shown and then deleted, 7 is remembered and the window is emptied. An undo
        // that makes 7 valid again shows it and clears the memory. CHANGE_HISTORY is required, so
        // an ordinary edit that fills index 7 does not bring the window back to it.
        if (shown != -1 && SpriteInfo_Valid(shown) == -1) {
            spriteGone = shown;
            SpriteInfo_Show(-1);
        } else if (shown != -1) {
            spriteGone = -1;
        } else if (spriteGone != -1 && (change.kinds & CHANGE_HISTORY) && SpriteInfo_Valid(spriteGone) != -1) {
            SpriteInfo_Show(spriteGone);
            spriteGone = -1;
        }
        SpriteInfo_Refresh();
    }
}

// After this, undo or redo no longer returns Sprite Info to the deleted sprite.
void Info_SpriteGoneForget() { spriteGone = -1; }
