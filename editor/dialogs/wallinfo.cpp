// Wall Info bindings: each box's getter and setter, each check box's flag.
#include "dialogs/wallinfo.h"

#include <cstdio>

#include "dialogs/tilelist.h"
#include "morvane/wall.h"
#include "dialogs/propertydialogs.h"
#include "model/fieldrange.h"
#include "model/model.h"
#include "model/step.h"

namespace {

// Shows the fields of walls in the Wall Info window and writes edits back to the wall store.
// Tables pair control ids with getters and setters, and filling, typing and toggling work from
// these tables. Filling and editing first turn the wall index into a list of target walls through
// WallInfo_Valid and Info_TargetsGet, so one edit can reach several walls. The edits report
// CHANGE_WALLS with the window as the source.
int PaletteGet(int w) { return Info_PaletteByte(Wall_PaletteTopGet(w)); }
int PanXGet(int w) { return Wall_PanningXGet(w); }
int PanYGet(int w) { return Wall_PanningYGet(w); }
int RepeatXGet(int w) { return Wall_RepeatXGet(w); }
int RepeatYGet(int w) { return Wall_RepeatYGet(w); }
// The cast keeps only the low eight bits, so 300 would be stored as 44. The value must therefore
// be within 0 .. 255 on arrival; the FIELD_BYTE in the rows for these setters names that range.
void PanXSet(int w, int v) { Wall_PanningXSet(w, static_cast<unsigned char>(v)); }
void PanYSet(int w, int v) { Wall_PanningYSet(w, static_cast<unsigned char>(v)); }
void RepeatXSet(int w, int v) { Wall_RepeatXSet(w, static_cast<unsigned char>(v)); }
void RepeatYSet(int w, int v) { Wall_RepeatYSet(w, static_cast<unsigned char>(v)); }

// The integer boxes in fill order; the two position boxes come between shade and pan X.
const InfoBoxBinding boxesBefore[] = {
    {WALLINFO_TEXTURE, INFO_BOX_SIGNED, FIELD_WORD, Wall_TextureTopGet, Wall_TextureTopSet, nullptr},
    {WALLINFO_MASK_TEXTURE, INFO_BOX_SIGNED, FIELD_WORD, Wall_TextureMaskGet, Wall_TextureMaskSet, nullptr},
    {WALLINFO_PALETTE, INFO_BOX_SIGNED, FIELD_BYTE, PaletteGet, Wall_PaletteTopSet, nullptr},
    {WALLINFO_SHADE, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, Wall_ShadeGet, Wall_ShadeSet, nullptr},
};
const InfoBoxBinding boxesAfter[] = {
    {WALLINFO_PAN_X, INFO_BOX_SIGNED, FIELD_BYTE, PanXGet, PanXSet, nullptr},
    {WALLINFO_PAN_Y, INFO_BOX_SIGNED, FIELD_BYTE, PanYGet, PanYSet, nullptr},
    {WALLINFO_REPEAT_X, INFO_BOX_SIGNED, FIELD_BYTE, RepeatXGet, RepeatXSet, nullptr},
    {WALLINFO_REPEAT_Y, INFO_BOX_SIGNED, FIELD_BYTE, RepeatYGet, RepeatYSet, nullptr},
    {WALLINFO_LO_TAG, INFO_BOX_SIGNED, FIELD_WORD, Wall_LoTagGet, Wall_LoTagSet, nullptr},
    {WALLINFO_HI_TAG, INFO_BOX_SIGNED, FIELD_WORD, Wall_HiTagGet, Wall_HiTagSet, nullptr},
};

// In fill order.
const InfoCheckBinding checks[] = {
    {WALLINFO_BLOCKING, Wall_BlockingGet, Wall_BlockingSet},   {WALLINFO_HITSCAN, Wall_HitscanGet, Wall_HitscanSet},
    {WALLINFO_MASKED, Wall_MaskingGet, Wall_MaskingSet},     {WALLINFO_ALIGN_BOTTOM, Wall_AlignBottomGet, Wall_AlignBottomSet},
    {WALLINFO_FLIP_X, Wall_FlipXGet, Wall_FlipXSet},         {WALLINFO_FLIP_Y, Wall_FlipYGet, Wall_FlipYSet},
    {WALLINFO_SWAP_BOTTOM, Wall_SwapBottomGet, Wall_SwapBottomSet}, {WALLINFO_ONE_WAY, Wall_OneWayGet, Wall_OneWaySet},
};

// Raising WALLINFO_LEVELS without adding a text here would leave a null pointer in the last entry,
// which WallInfo_LevelText would then return.
const char* const levelTexts[WALLINFO_LEVELS] = {"Level 0", "Level 1", "Level 2"};

// Null for an id in neither table, such as the wall's own number, its links and the two position
// boxes. WallInfo_BoxKind and WallInfo_ValueApply rely on that to tell editable boxes from the
// rest.
const InfoBoxBinding* BoxFind(int id) {
    const InfoBoxBinding* found = nullptr;
    for (const InfoBoxBinding& b : boxesBefore) {
        if (b.id == id) found = &b;
    }
    for (const InfoBoxBinding& b : boxesAfter) {
        if (b.id == id) found = &b;
    }
    return found;
}

// A point's coordinate with four decimals, empty when it differs across the walls.
void PositionAdd(InfoFill* out, int id, const std::vector<int>& walls, double (*get)(int wall)) {
    char text[INFO_TEXT_SIZE] = "";
    bool same = true;
    // The comparison is exact, not of the printed text: 1.00001 and 1.00002 would both print as
    // 1.0000, yet the box stays empty. Reading walls[0] needs a list with at least one wall, which
    // the caller ensures.
    for (int w : walls) same = same && get(w) == get(walls[0]);
    if (same) std::snprintf(text, sizeof text, "%.4f", get(walls[0]));
    Info_TextAdd(out, id, text);
}

}  // namespace

// A level outside 0 .. 2 gives an empty text, not a null pointer.
const char* WallInfo_LevelText(int level) { return level >= 0 && level < WALLINFO_LEVELS ? levelTexts[level] : ""; }

// With 10 walls, 9 is valid and 10 becomes -1. The pending walls of an open drawing lie at
// numWalls and above, so they count as invalid here.
int WallInfo_Valid(int wall) { return wall >= 0 && wall < Wall_NumWallsGet() ? wall : -1; }

// Both branches add their texts in the same order: the five numbers, boxesBefore, the two
// positions, then boxesAfter. A box added to one of the tables appears in both without a change
// here.
void WallInfo_FillGet(int wall, InfoFill* out) {
    static const int numberIds[] = {WALLINFO_WALL, WALLINFO_NEXT_POINT, WALLINFO_PREV_POINT, WALLINFO_NEXT_WALL,
                                    WALLINFO_NEXT_SECTOR};
    int w = WallInfo_Valid(wall);
    std::vector<int> targets;
    Info_FillClear(out, w);
    out->selected = Info_TargetsGet(INFO_WINDOW_WALL, w, &targets);
    if (targets.empty()) {
        for (int id : numberIds) Info_TextAdd(out, id, "");
        for (const InfoBoxBinding& b : boxesBefore) Info_TextAdd(out, b.id, "");
        Info_TextAdd(out, WALLINFO_POS_X, "");
        Info_TextAdd(out, WALLINFO_POS_Z, "");
        for (const InfoBoxBinding& b : boxesAfter) Info_TextAdd(out, b.id, "");
        for (const InfoCheckBinding& c : checks) Info_CheckAdd(out, c.id, 0);
    } else {
        Info_RecordNumberAdd(out, WALLINFO_WALL, targets);
        Info_CommonNumberAdd(out, WALLINFO_NEXT_POINT, targets, Wall_NextPointGet);
        Info_CommonNumberAdd(out, WALLINFO_PREV_POINT, targets, Wall_PrevPointGet);
        Info_CommonNumberAdd(out, WALLINFO_NEXT_WALL, targets, Wall_NextWallGet);
        Info_CommonNumberAdd(out, WALLINFO_NEXT_SECTOR, targets, Wall_NextSectorGet);
        for (const InfoBoxBinding& b : boxesBefore) Info_CommonNumberAdd(out, b.id, targets, b.get);
        PositionAdd(out, WALLINFO_POS_X, targets, Wall_PointXGet);
        PositionAdd(out, WALLINFO_POS_Z, targets, Wall_PointZGet);
        for (const InfoBoxBinding& b : boxesAfter) Info_CommonNumberAdd(out, b.id, targets, b.get);
        Info_CommonListAdd(out, WALLINFO_TRANSLUCENCE, targets, Wall_TranslucenceGet);
        for (const InfoCheckBinding& c : checks) Info_CommonCheckAdd(out, c.id, targets, c.get);
    }
}

// Answers with one constant because every row of both tables is INFO_BOX_SIGNED; a row of another
// kind would need its own kind returned here.
int WallInfo_BoxKind(int id) { return BoxFind(id) != nullptr ? INFO_BOX_SIGNED : INFO_BOX_NONE; }

int WallInfo_ValueApply(int wall, int id, const char* text) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return INFO_VALUE_REFUSED;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_WALL, WallInfo_Valid(wall), &targets);
    const InfoBoxBinding* b = BoxFind(id);
    // An id without a row has no setter to apply the text with, so it is ignored and BoxFind's
    // null goes no further.
    int result = b != nullptr ? Info_WholeApply(INFO_WINDOW_WALL, targets, b, text, PropertyDialog_WallInfo()) : INFO_VALUE_IGNORED;
    // Only an applied value is reported, so ignored or refused text does not count as a change to
    // the walls.
    if (result == INFO_VALUE_APPLIED) Step_Changed(CHANGE_WALLS, Info_OneOf(targets), INFO_WINDOW_WALL);
    return result;
}

int WallInfo_CheckToggle(int wall, int id) {
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_WALL, WallInfo_Valid(wall), &targets);
    // Hands over the whole table with its length, eight rows, so the id is matched to its flag
    // there and a new check box needs only a row in checks.
    return Info_CheckToggle(INFO_WINDOW_WALL, targets, id, checks, sizeof checks / sizeof checks[0], CHANGE_WALLS);
}

int WallInfo_TranslucenceChoose(int wall, int level) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_WALL, WallInfo_Valid(wall), &targets);
    // The list is tested for walls here because targets[0] is read below; a level of 3 or -1
    // returns 0 with nothing written.
    int chosen = !targets.empty() && level >= 0 && level < WALLINFO_LEVELS ? 1 : 0;
    if (chosen) {
        // The action is opened before the first wall is written and closed after the change is
        // reported, so the writes to all targets fall within one action.
        Info_ActionBegin(INFO_WINDOW_WALL, targets[0], WALLINFO_TRANSLUCENCE);
        for (int w : targets) Wall_TranslucenceSet(w, level);
        Step_Changed(CHANGE_WALLS, Info_OneOf(targets), INFO_WINDOW_WALL);
        Info_ActionEnd();
    }
    return chosen;
}

int WallInfo_TextureChoose(int wall, int button, int tile) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_WALL, WallInfo_Valid(wall), &targets);
    // A tile of -1 means that none was chosen. Testing the button here lets the loop below treat
    // whatever is not the texture button as the mask button.
    int chosen = !targets.empty() && tile != -1 && (button == WALLINFO_TEXTURE_PICK || button == WALLINFO_MASK_PICK) ? 1 : 0;
    if (chosen) {
        Info_ActionBegin(INFO_WINDOW_WALL, targets[0], button);
        for (int w : targets) {
            if (button == WALLINFO_TEXTURE_PICK) {
                Wall_TextureTopSet(w, tile);
                // The button sets both textures, while the texture box's row in boxesBefore calls
                // Wall_TextureTopSet alone.
                Wall_TextureBottomSet(w, tile);
            } else {
                Wall_TextureMaskSet(w, tile);
            }
        }
        Step_Changed(CHANGE_WALLS, Info_OneOf(targets), INFO_WINDOW_WALL);
        Info_ActionEnd();
    }
    return chosen;
}

// Works from the one wall given, not from the target list. If three walls have top textures 7, 3
// and 7 and the given wall uses 7, the list becomes 3, 7 and the result is 1. An invalid wall has
// own -1, which is not in the list, so the result is 0.
int WallInfo_UsedTilesGet(int wall, int button, std::vector<int>* tiles) {
    bool mask = button == WALLINFO_MASK_PICK;
    int w = WallInfo_Valid(wall);
    // Tile numbers outside the tile range (a mask of -1 among them) have no slot and are skipped.
    int own = w == -1 ? -1 : (mask ? Wall_TextureMaskGet(w) : Wall_TextureTopGet(w));
    // The getter passed must be the one own was read with, or the index would point to a tile of
    // the other texture.
    return TileList_UsedBuild(Wall_NumWallsGet(), mask ? Wall_TextureMaskGet : Wall_TextureTopGet, own, tiles);
}
