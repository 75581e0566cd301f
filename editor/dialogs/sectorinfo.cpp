// Sector Info bindings: each box's getter, setter and parse form, each check box's flag.
#include "dialogs/sectorinfo.h"

#include "dialogs/tilelist.h"
#include "morvane/sector.h"
#include "dialogs/propertydialogs.h"
#include "model/fieldrange.h"
#include "model/model.h"
#include "model/step.h"
#include "model/resting.h"

namespace {

// These wrappers fix the surface argument, because a binding's get takes the record number alone.
int FloorHeightGet(int s) { return Sector_HeightGet(s, SECTOR_FLOOR); }
int CeilingHeightGet(int s) { return Sector_HeightGet(s, SECTOR_CEILING); }
int FloorSlopeGet(int s) { return Sector_SlopeGet(s, SECTOR_FLOOR); }
int CeilingSlopeGet(int s) { return Sector_SlopeGet(s, SECTOR_CEILING); }
// Heights and slopes move the sprites resting on the surface; 0 when that was refused.
int FloorHeightSet(int s, int v) { return Resting_HeightSet(s, SECTOR_FLOOR, v); }
// The int result is why these sit in the setRefusable column with set left null: a refusal for one
// sector makes Info_WholeApply take the value back from all targets.
int CeilingHeightSet(int s, int v) { return Resting_HeightSet(s, SECTOR_CEILING, v); }
int FloorSlopeSet(int s, int v) { return Resting_SlopeSet(s, SECTOR_FLOOR, v); }
int CeilingSlopeSet(int s, int v) { return Resting_SlopeSet(s, SECTOR_CEILING, v); }
// A stored byte read as -1 shows as 255, which the box's digits-only form can take back; it would
// reject a minus sign.
int FloorPaletteGet(int s) { return Info_PaletteByte(Sector_FloorPaletteGet(s)); }
int CeilingPaletteGet(int s) { return Info_PaletteByte(Sector_CeilingPaletteGet(s)); }
int FloorPanXGet(int s) { return Sector_FloorPanningXGet(s); }
int FloorPanZGet(int s) { return Sector_FloorPanningZGet(s); }
int CeilingPanXGet(int s) { return Sector_CeilingPanningXGet(s); }
int CeilingPanZGet(int s) { return Sector_CeilingPanningZGet(s); }
// The cast keeps the low eight bits, so 256 would arrive as 0; the binding's FIELD_BYTE range is
// checked before set is called.
void FloorPanXSet(int s, int v) { Sector_FloorPanningXSet(s, static_cast<unsigned char>(v)); }
void FloorPanZSet(int s, int v) { Sector_FloorPanningZSet(s, static_cast<unsigned char>(v)); }
void CeilingPanXSet(int s, int v) { Sector_CeilingPanningXSet(s, static_cast<unsigned char>(v)); }
void CeilingPanZSet(int s, int v) { Sector_CeilingPanningZSet(s, static_cast<unsigned char>(v)); }

// In fill order.
const InfoBoxBinding boxes[] = {
    {SECTORINFO_FLOOR_HEIGHT, INFO_BOX_SIGNED, FIELD_HEIGHT, FloorHeightGet, nullptr, FloorHeightSet},
    {SECTORINFO_CEILING_HEIGHT, INFO_BOX_SIGNED, FIELD_HEIGHT, CeilingHeightGet, nullptr, CeilingHeightSet},
    {SECTORINFO_FLOOR_SLOPE, INFO_BOX_SIGNED, FIELD_SLOPE, FloorSlopeGet, nullptr, FloorSlopeSet},
    {SECTORINFO_CEILING_SLOPE, INFO_BOX_SIGNED, FIELD_SLOPE, CeilingSlopeGet, nullptr, CeilingSlopeSet},
    {SECTORINFO_FLOOR_TEXTURE, INFO_BOX_UNSIGNED, FIELD_WORD, Sector_FloorTextureGet, Sector_FloorTextureSet, nullptr},
    {SECTORINFO_CEILING_TEXTURE, INFO_BOX_UNSIGNED, FIELD_WORD, Sector_CeilingTextureGet, Sector_CeilingTextureSet, nullptr},
    {SECTORINFO_FLOOR_SHADE, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, Sector_FloorShadeGet, Sector_FloorShadeSet, nullptr},
    {SECTORINFO_CEILING_SHADE, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, Sector_CeilingShadeGet, Sector_CeilingShadeSet, nullptr},
    {SECTORINFO_FLOOR_PALETTE, INFO_BOX_UNSIGNED, FIELD_BYTE, FloorPaletteGet, Sector_FloorPaletteSet, nullptr},
    {SECTORINFO_CEILING_PALETTE, INFO_BOX_UNSIGNED, FIELD_BYTE, CeilingPaletteGet, Sector_CeilingPaletteSet, nullptr},
    {SECTORINFO_FLOOR_PAN_X, INFO_BOX_UNSIGNED, FIELD_BYTE, FloorPanXGet, FloorPanXSet, nullptr},
    {SECTORINFO_FLOOR_PAN_Z, INFO_BOX_UNSIGNED, FIELD_BYTE, FloorPanZGet, FloorPanZSet, nullptr},
    {SECTORINFO_CEILING_PAN_X, INFO_BOX_UNSIGNED, FIELD_BYTE, CeilingPanXGet, CeilingPanXSet, nullptr},
    {SECTORINFO_CEILING_PAN_Z, INFO_BOX_UNSIGNED, FIELD_BYTE, CeilingPanZGet, CeilingPanZSet, nullptr},
    {SECTORINFO_LO_TAG, INFO_BOX_SIGNED, FIELD_WORD, Sector_LoTagGet, Sector_LoTagSet, nullptr},
    {SECTORINFO_HI_TAG, INFO_BOX_SIGNED, FIELD_WORD, Sector_HiTagGet, Sector_HiTagSet, nullptr},
};

// In fill order: floor and ceiling of each flag in turn.
const InfoCheckBinding checks[] = {
    {SECTORINFO_FLOOR_PARALLAX, Sector_FloorParallaxGet, Sector_FloorParallaxSet},
    {SECTORINFO_CEILING_PARALLAX, Sector_CeilingParallaxGet, Sector_CeilingParallaxSet},
    {SECTORINFO_FLOOR_EXPAND, Sector_FloorExpandGet, Sector_FloorExpandSet},
    {SECTORINFO_CEILING_EXPAND, Sector_CeilingExpandGet, Sector_CeilingExpandSet},
    {SECTORINFO_FLOOR_SWAP_XZ, Sector_FloorSwapXZGet, Sector_FloorSwapXZSet},
    {SECTORINFO_CEILING_SWAP_XZ, Sector_CeilingSwapXZGet, Sector_CeilingSwapXZSet},
    {SECTORINFO_FLOOR_FLIP_X, Sector_FloorFlipXGet, Sector_FloorFlipXSet},
    {SECTORINFO_CEILING_FLIP_X, Sector_CeilingFlipXGet, Sector_CeilingFlipXSet},
    {SECTORINFO_FLOOR_FLIP_Z, Sector_FloorFlipZGet, Sector_FloorFlipZSet},
    {SECTORINFO_CEILING_FLIP_Z, Sector_CeilingFlipZGet, Sector_CeilingFlipZSet},
    {SECTORINFO_FLOOR_ALIGN, Sector_FloorAlignGet, Sector_FloorAlignSet},
    {SECTORINFO_CEILING_ALIGN, Sector_CeilingAlignGet, Sector_CeilingAlignSet},
};

// Gives the row of boxes for id, or null for controls without one, such as the pick buttons and
// the sector number. The loop does not stop at a match, so ids must be unique or the last row
// would win.
const InfoBoxBinding* BoxFind(int id) {
    const InfoBoxBinding* found = nullptr;
    // Taken by reference, since found keeps the address past the loop; a copy would be gone by
    // then.
    for (const InfoBoxBinding& b : boxes) {
        if (b.id == id) found = &b;
    }
    return found;
}

}  // namespace

// Gives back an index, not a yes or no: 0 is a real sector and -1 means none. With 10 sectors, 9
// stays 9 and 10 becomes -1.
int SectorInfo_Valid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet() ? sector : -1; }

// Both branches add the same ids in the same order, so each control gets an entry whether or not a
// sector is shown. Three fields and 16 boxes make 19 texts, and there are 12 checks, against an
// INFO_FILL_MAX of 24 for each.
void SectorInfo_FillGet(int sector, InfoFill* out) {
    int s = SectorInfo_Valid(sector);
    std::vector<int> targets;
    Info_FillClear(out, s);
    // Asked even when s is -1, because a selection supplies targets without a shown sector.
    out->selected = Info_TargetsGet(INFO_WINDOW_SECTOR, s, &targets);
    // Tests targets and not s for that reason. The blank texts and zero checks replace what an
    // earlier record left in the controls.
    if (targets.empty()) {
        Info_TextAdd(out, SECTORINFO_SECTOR, "");
        Info_TextAdd(out, SECTORINFO_FIRST_WALL, "");
        Info_TextAdd(out, SECTORINFO_NUM_WALLS, "");
        for (const InfoBoxBinding& b : boxes) Info_TextAdd(out, b.id, "");
        for (const InfoCheckBinding& c : checks) Info_CheckAdd(out, c.id, 0);
    } else {
        Info_RecordNumberAdd(out, SECTORINFO_SECTOR, targets);
        Info_CommonNumberAdd(out, SECTORINFO_FIRST_WALL, targets, Sector_FirstWallGet);
        Info_CommonNumberAdd(out, SECTORINFO_NUM_WALLS, targets, Sector_NumWallsGet);
        for (const InfoBoxBinding& b : boxes) Info_CommonNumberAdd(out, b.id, targets, b.get);
        for (const InfoCheckBinding& c : checks) Info_CommonCheckAdd(out, c.id, targets, c.get);
    }
}

// The texture boxes have a row too, so they report INFO_BOX_UNSIGNED although the dialog makes
// them read-only.
int SectorInfo_BoxKind(int id) {
    const InfoBoxBinding* b = BoxFind(id);
    return b != nullptr ? b->kind : INFO_BOX_NONE;
}

int SectorInfo_ValueApply(int sector, int id, const char* text) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return INFO_VALUE_REFUSED;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SECTOR, SectorInfo_Valid(sector), &targets);
    const InfoBoxBinding* b = BoxFind(id);
    // An id without a row is ignored before its text is parsed.
    int result = b != nullptr ? Info_WholeApply(INFO_WINDOW_SECTOR, targets, b, text, PropertyDialog_SectorInfo())
                              : INFO_VALUE_IGNORED;
    // Only an applied value is announced. The last argument names the window the change was made
    // in, so Info_ChangeHear leaves the text being typed there alone; several targets are
    // announced as -1.
    if (result == INFO_VALUE_APPLIED) Step_Changed(CHANGE_SECTORS, Info_OneOf(targets), INFO_WINDOW_SECTOR);
    return result;
}

// Has no drawing test or announcement of its own, because Info_CheckToggle does both.
int SectorInfo_CheckToggle(int sector, int id) {
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SECTOR, SectorInfo_Valid(sector), &targets);
    return Info_CheckToggle(INFO_WINDOW_SECTOR, targets, id, checks, sizeof checks / sizeof checks[0], CHANGE_SECTORS);
}

int SectorInfo_TextureChoose(int sector, int button, int tile) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SECTOR, SectorInfo_Valid(sector), &targets);
    // A tile of -1, an empty target list or a button other than the two pick buttons changes
    // nothing and opens no step.
    int chosen = !targets.empty() && tile != -1 && (button == SECTORINFO_FLOOR_PICK || button == SECTORINFO_CEILING_PICK);
    if (chosen) {
        // The begin and end calls enclose the whole loop, so a texture set on three selected
        // sectors is one undo step, filed under the first. targets[0] exists because chosen
        // requires a target.
        Info_ActionBegin(INFO_WINDOW_SECTOR, targets[0], button);
        for (int s : targets) {
            if (button == SECTORINFO_FLOOR_PICK) {
                Sector_FloorTextureSet(s, tile);
            } else {
                Sector_CeilingTextureSet(s, tile);
            }
        }
        // Comes after the last set, so listeners that fill again read the finished values.
        Step_Changed(CHANGE_SECTORS, Info_OneOf(targets), INFO_WINDOW_SECTOR);
        Info_ActionEnd();
    }
    return chosen ? 1 : 0;
}

// Any button but the floor's counts as the ceiling's, and the own tile comes from the shown
// sector, not from the selection.
int SectorInfo_UsedTilesGet(int sector, int button, std::vector<int>* tiles) {
    bool floor = button == SECTORINFO_FLOOR_PICK;
    int s = SectorInfo_Valid(sector);
    int own = floor ? Sector_FloorTextureGet(s) : Sector_CeilingTextureGet(s);
    return TileList_UsedBuild(Sector_NumSectorsGet(), floor ? Sector_FloorTextureGet : Sector_CeilingTextureGet, own,
                              tiles);
}
