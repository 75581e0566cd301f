// Sector Info bindings: each box's getter, setter and parse form, each check box's flag.
#include "dialogs/sectorinfo.h"

#include <climits>

#include "dialogs/tilelist.h"
#include "morvane/sector.h"
#include "shell/app.h"

namespace {

// Two tables tie control ids to sector getters and setters; the public functions look an id up
// there to fill the window or to apply an edit. A sector index goes through SectorInfo_Valid
// first, and -1 then stands for no sector. An edit tests all its conditions before it touches
// anything, then announces itself with Info_BoxEditBegin or Info_ActionBegin, calls the setter and
// marks the map modified. The fill walks the same tables, so a new row is shown and editable
// without further code here.
constexpr int TAG_MIN = -32768;  // the tags' range in a saved level
constexpr int TAG_MAX = 32767;

// One typed box. Rows that leave out min and max accept whatever int the parser yields; just the
// two tag rows narrow the range. Accessors of another shape need the wrappers below to fit these
// pointer types.
struct BoxBinding {
    int id;
    int kind;                       // INFO_BOX_SIGNED or INFO_BOX_UNSIGNED
    int (*get)(int sector);
    void (*set)(int sector, int value);
    int min = INT_MIN;              // values outside min .. max change nothing
    int max = INT_MAX;
};

// One check box. get may return any nonzero value for a set flag, since the toggle only tests it
// against zero; set receives 0 or 1.
struct CheckBinding {
    int id;
    int (*get)(int sector);
    void (*set)(int sector, int on);
};

// The height and slope accessors serve both surfaces through an extra argument. These wrappers fix
// that argument, which a plain function pointer in the table could not carry.
int FloorHeightGet(int s) { return Sector_HeightGet(s, SECTOR_FLOOR); }
int CeilingHeightGet(int s) { return Sector_HeightGet(s, SECTOR_CEILING); }
int FloorSlopeGet(int s) { return Sector_SlopeGet(s, SECTOR_FLOOR); }
int CeilingSlopeGet(int s) { return Sector_SlopeGet(s, SECTOR_CEILING); }
void FloorHeightSet(int s, int v) { Sector_HeightSet(s, SECTOR_FLOOR, v); }
void CeilingHeightSet(int s, int v) { Sector_HeightSet(s, SECTOR_CEILING, v); }
void FloorSlopeSet(int s, int v) { Sector_SlopeSet(s, SECTOR_FLOOR, v); }
void CeilingSlopeSet(int s, int v) { Sector_SlopeSet(s, SECTOR_CEILING, v); }
// Panning is a byte: a typed value keeps its low 8 bits.
int FloorPanXGet(int s) { return Sector_FloorPanningXGet(s); }
int FloorPanZGet(int s) { return Sector_FloorPanningZGet(s); }
int CeilingPanXGet(int s) { return Sector_CeilingPanningXGet(s); }
int CeilingPanZGet(int s) { return Sector_CeilingPanningZGet(s); }
// A typed 300 (0x12C) is stored as 44 (0x2C). The panning rows have no range of their own, so a
// large value wraps here instead of being refused.
void FloorPanXSet(int s, int v) { Sector_FloorPanningXSet(s, static_cast<unsigned char>(v & 0xFF)); }
void FloorPanZSet(int s, int v) { Sector_FloorPanningZSet(s, static_cast<unsigned char>(v & 0xFF)); }
void CeilingPanXSet(int s, int v) { Sector_CeilingPanningXSet(s, static_cast<unsigned char>(v & 0xFF)); }
void CeilingPanZSet(int s, int v) { Sector_CeilingPanningZSet(s, static_cast<unsigned char>(v & 0xFF)); }

// In fill order.
const BoxBinding boxes[] = {
    {SECTORINFO_FLOOR_HEIGHT, INFO_BOX_SIGNED, FloorHeightGet, FloorHeightSet},
    {SECTORINFO_CEILING_HEIGHT, INFO_BOX_SIGNED, CeilingHeightGet, CeilingHeightSet},
    {SECTORINFO_FLOOR_SLOPE, INFO_BOX_SIGNED, FloorSlopeGet, FloorSlopeSet},
    {SECTORINFO_CEILING_SLOPE, INFO_BOX_SIGNED, CeilingSlopeGet, CeilingSlopeSet},
    {SECTORINFO_FLOOR_TEXTURE, INFO_BOX_UNSIGNED, Sector_FloorTextureGet, Sector_FloorTextureSet},
    {SECTORINFO_CEILING_TEXTURE, INFO_BOX_UNSIGNED, Sector_CeilingTextureGet, Sector_CeilingTextureSet},
    {SECTORINFO_FLOOR_SHADE, INFO_BOX_SIGNED, Sector_FloorShadeGet, Sector_FloorShadeSet},
    {SECTORINFO_CEILING_SHADE, INFO_BOX_SIGNED, Sector_CeilingShadeGet, Sector_CeilingShadeSet},
    {SECTORINFO_FLOOR_PALETTE, INFO_BOX_UNSIGNED, Sector_FloorPaletteGet, Sector_FloorPaletteSet},
    {SECTORINFO_CEILING_PALETTE, INFO_BOX_UNSIGNED, Sector_CeilingPaletteGet, Sector_CeilingPaletteSet},
    {SECTORINFO_FLOOR_PAN_X, INFO_BOX_UNSIGNED, FloorPanXGet, FloorPanXSet},
    {SECTORINFO_FLOOR_PAN_Z, INFO_BOX_UNSIGNED, FloorPanZGet, FloorPanZSet},
    {SECTORINFO_CEILING_PAN_X, INFO_BOX_UNSIGNED, CeilingPanXGet, CeilingPanXSet},
    {SECTORINFO_CEILING_PAN_Z, INFO_BOX_UNSIGNED, CeilingPanZGet, CeilingPanZSet},
    {SECTORINFO_LO_TAG, INFO_BOX_SIGNED, Sector_LoTagGet, Sector_LoTagSet, TAG_MIN, TAG_MAX},
    {SECTORINFO_HI_TAG, INFO_BOX_SIGNED, Sector_HiTagGet, Sector_HiTagSet, TAG_MIN, TAG_MAX},
};

// In fill order: floor and ceiling of each flag in turn.
const CheckBinding checks[] = {
    {1045, Sector_FloorParallaxGet, Sector_FloorParallaxSet},
    {1051, Sector_CeilingParallaxGet, Sector_CeilingParallaxSet},
    {1049, Sector_FloorExpandGet, Sector_FloorExpandSet},
    {1055, Sector_CeilingExpandGet, Sector_CeilingExpandSet},
    {1046, Sector_FloorSwapXZGet, Sector_FloorSwapXZSet},
    {1052, Sector_CeilingSwapXZGet, Sector_CeilingSwapXZSet},
    {1047, Sector_FloorFlipXGet, Sector_FloorFlipXSet},
    {1053, Sector_CeilingFlipXGet, Sector_CeilingFlipXSet},
    {1048, Sector_FloorFlipZGet, Sector_FloorFlipZSet},
    {1054, Sector_CeilingFlipZGet, Sector_CeilingFlipZSet},
    {1050, Sector_FloorAlignGet, Sector_FloorAlignSet},
    {1056, Sector_CeilingAlignGet, Sector_CeilingAlignSet},
};

// Returns a pointer into the static table, or null for an id without a row, so callers must test
// it before use. Ids have to be unique: with duplicates the last row would win.
const BoxBinding* BoxFind(int id) {
    const BoxBinding* found = nullptr;
    for (const BoxBinding& b : boxes) {
        if (b.id == id) found = &b;
    }
    return found;
}

const CheckBinding* CheckFind(int id) {
    const CheckBinding* found = nullptr;
    for (const CheckBinding& c : checks) {
        if (c.id == id) found = &c;
    }
    return found;
}

}  // namespace

// The upper bound is read anew at each call, so an index kept while the number of sectors shrank
// turns into -1 instead of reaching the accessors.
int SectorInfo_Valid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet() ? sector : -1; }

// Both branches add the same ids in the same order. An invalid index therefore blanks each control
// explicitly, and nothing of a previously shown sector remains.
void SectorInfo_FillGet(int sector, InfoFill* out) {
    int s = SectorInfo_Valid(sector);
    Info_FillClear(out, s);
    if (s == -1) {
        Info_TextAdd(out, SECTORINFO_SECTOR, "");
        Info_TextAdd(out, SECTORINFO_FIRST_WALL, "");
        Info_TextAdd(out, SECTORINFO_NUM_WALLS, "");
        for (const BoxBinding& b : boxes) Info_TextAdd(out, b.id, "");
        for (const CheckBinding& c : checks) Info_CheckAdd(out, c.id, 0);
    } else {
        Info_NumberAdd(out, SECTORINFO_SECTOR, s);
        Info_NumberAdd(out, SECTORINFO_FIRST_WALL, Sector_FirstWallGet(s));
        Info_NumberAdd(out, SECTORINFO_NUM_WALLS, Sector_NumWallsGet(s));
        for (const BoxBinding& b : boxes) Info_NumberAdd(out, b.id, b.get(s));
        for (const CheckBinding& c : checks) Info_CheckAdd(out, c.id, c.get(s));
    }
}

// The sector, first wall and wall count fields have no row, so they report INFO_BOX_NONE just as
// check boxes and buttons do.
int SectorInfo_BoxKind(int id) {
    const BoxBinding* b = BoxFind(id);
    return b != nullptr ? b->kind : INFO_BOX_NONE;
}

int SectorInfo_ValueApply(int sector, int id, const char* text) {
    int s = SectorInfo_Valid(sector);
    const BoxBinding* b = BoxFind(id);
    int value = 0;
    // The order of the tests matters: b is dereferenced only after the null test, and value is
    // compared only once parsing has succeeded. For a tag, 32767 is applied while 32768 leaves the
    // sector unchanged and returns 0.
    int applied =
        s != -1 && b != nullptr && Info_ValueParse(text, b->kind, &value) && value >= b->min && value <= b->max ? 1 : 0;
    if (applied) {
        // This must precede the setter, while the sector still holds its old value.
        Info_BoxEditBegin(INFO_WINDOW_SECTOR, s, id);
        b->set(s, value);
        App_ModifiedSet(1);
    }
    return applied;
}

// The new state is derived from the sector's flag, not from what the check box displays, so the
// stored flag decides the outcome of a click.
int SectorInfo_CheckToggle(int sector, int id) {
    int s = SectorInfo_Valid(sector);
    const CheckBinding* c = CheckFind(id);
    int toggled = s != -1 && c != nullptr ? 1 : 0;
    if (toggled) {
        // Begin and end enclose the change and both sit inside the condition, so a refused click
        // opens no action.
        Info_ActionBegin(INFO_WINDOW_SECTOR, s, id);
        c->set(s, c->get(s) ? 0 : 1);
        App_ModifiedSet(1);
        Info_ActionEnd();
    }
    return toggled;
}

int SectorInfo_TextureChoose(int sector, int button, int tile) {
    int s = SectorInfo_Valid(sector);
    // A tile of -1 means that none was picked. Other button ids are refused here, which is why the
    // else branch below can only mean the ceiling.
    int chosen = s != -1 && tile != -1 && (button == SECTORINFO_FLOOR_PICK || button == SECTORINFO_CEILING_PICK);
    if (chosen) {
        Info_ActionBegin(INFO_WINDOW_SECTOR, s, button);
        if (button == SECTORINFO_FLOOR_PICK) {
            Sector_FloorTextureSet(s, tile);
        } else {
            Sector_CeilingTextureSet(s, tile);
        }
        App_ModifiedSet(1);
        Info_ActionEnd();
    }
    return chosen ? 1 : 0;
}

// The side's getter is passed on as a function together with the sector count, so one list builder
// serves floor and ceiling.
int SectorInfo_UsedTilesGet(int sector, int button, std::vector<int>* tiles) {
    bool floor = button == SECTORINFO_FLOOR_PICK;
    int s = SectorInfo_Valid(sector);
    int own = floor ? Sector_FloorTextureGet(s) : Sector_CeilingTextureGet(s);
    return TileList_UsedBuild(Sector_NumSectorsGet(), floor ? Sector_FloorTextureGet : Sector_CeilingTextureGet, own,
                              tiles);
}
