// Sprite Info bindings: each box's getter, setter, form and range, each check box's flag, the
// kind and translucence lists.
#include "dialogs/spriteinfo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "dialogs/tilelist.h"
#include "dialogs/wallinfo.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/types.h"
#include "dialogs/propertydialogs.h"
#include "model/fieldrange.h"
#include "model/refusal.h"
#include "model/spriteroom.h"
#include "model/many.h"
#include "model/model.h"
#include "model/step.h"

namespace {

struct DecimalBinding {
    int id;
    DecimalRange range;  // what the file holds; other values are refused
    double (*get)(int sprite);
    void (*set)(int sprite, double value);  // null for the positions, set by the filing rule
};

// The sprite's position with one axis (0 x, 1 height, 2 z) set to value.
Vector PosWith(int sprite, int axis, double value) {
    Vector pos = *Sprite_PosGet(sprite);
    if (axis == 0) pos.x = value;
    if (axis == 1) pos.y = value;
    if (axis == 2) pos.z = value;
    return pos;
}

int PositionAxis(int id) { return id == SPRITEINFO_POS_X ? 0 : (id == SPRITEINFO_POS_Y ? 1 : (id == SPRITEINFO_POS_Z ? 2 : -1)); }

// A typed position by the filing rule: a plan position farther than the tolerance from every
// sector is refused; otherwise the sprite is filed as the rule says (Sprite_PosSet) and a height
// that lay between its room's floor and ceiling stays between those of the room it is now in. A
// typed height outside the room's floor and ceiling there is refused. INFO_VALUE_APPLIED or
// INFO_VALUE_REFUSED (said through the refusal routine). An applied value is part of the value-box
// step of stepRecord (the first of the sprites typed for).
int PositionApply(int sprite, int id, double value, const char* text, int stepRecord) {
    int axis = PositionAxis(id);
    Vector before = *Sprite_PosGet(sprite);
    Vector pos = PosWith(sprite, axis, value);
    int stored = Sprite_SectorGet(sprite);
    const SpriteRoom room = SpriteRoom_Get(stored, pos.x, pos.z);
    std::string field = Info_FieldName(PropertyDialog_SpriteInfo(), id);
    std::string rule;
    char reason[320] = "";
    if (room.sector == -1) {
        std::snprintf(reason, sizeof reason,
                      "%s: %s was not applied: at (%g, %g) sprite %d would stand outside every sector, farther "
                      "from their walls than the %g MAP units a sprite may stand outside its room.",
                      field.c_str(), text, pos.x, pos.z, sprite, SPRITE_SECTOR_TOLERANCE);
    } else {
        if (axis == 1 && !SpriteRoom_HeightAdmit(room, pos.y, &rule)) {
            std::snprintf(reason, sizeof reason, "%s: %s was not applied: %s.", field.c_str(), text, rule.c_str());
        } else if (axis != 1) {
            // A height the mapper left outside the room is theirs to keep.
            bool wasInside = stored >= 0 && stored < Sector_NumSectorsGet() &&
                             before.y >= Sector_FloorYPosGet(stored, before.x, before.z) &&
                             before.y <= Sector_CeilingYPosGet(stored, before.x, before.z);
            if (wasInside) pos.y = std::fmin(std::fmax(pos.y, room.floor), room.ceiling);
        }
    }
    int result = INFO_VALUE_REFUSED;
    if (reason[0] != '\0') {
        Refusal_Say(reason);
    } else {
        Info_BoxEditBegin(INFO_WINDOW_SPRITE, stepRecord, id);
        Sprite_PosSet(sprite, &pos);
        result = INFO_VALUE_APPLIED;
    }
    return result;
}

int PaletteGet(int s) { return Info_PaletteByte(Sprite_PaletteGet(s)); }
int RotateTypeGet(int s) { return static_cast<int>(Sprite_RotateTypeGet(s)); }

// Offsets are signed bytes kept in an unsigned field.
int Signed8(int byte) { return byte >= 128 ? byte - 256 : byte; }
// A stored 250 is shown as -6, while 127 stays 127. Without the conversion a negative offset would
// be displayed as a large positive one, outside the range its own box accepts.
int OffsetXGet(int s) { return Signed8(Sprite_OffsetXGet(s)); }
int OffsetYGet(int s) { return Signed8(Sprite_OffsetYGet(s)); }

// In fill order, after the two number fields.
const DecimalBinding decimals[] = {
    {SPRITEINFO_POS_X, FIELD_POS_HORIZONTAL, Sprite_PosXGet, nullptr},  // positions: PositionApply
    {SPRITEINFO_POS_Y, FIELD_POS_VERTICAL, Sprite_PosYGet, nullptr},
    {SPRITEINFO_POS_Z, FIELD_POS_HORIZONTAL, Sprite_PosZGet, nullptr},
    {SPRITEINFO_ANGLE, FIELD_ANGLE, Sprite_AngleGet, Sprite_AngleSet},
};

// In fill order, after the tile.
const InfoBoxBinding boxes[] = {
    {SPRITEINFO_SHADE, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, Sprite_ShadeGet, Sprite_ShadeSet, nullptr},
    {SPRITEINFO_PALETTE, INFO_BOX_UNSIGNED, FIELD_BYTE, PaletteGet, Sprite_PaletteSet, nullptr},
    {SPRITEINFO_REPEAT_X, INFO_BOX_UNSIGNED, FIELD_BYTE, Sprite_RepeatXGet, Sprite_RepeatXSet, nullptr},
    {SPRITEINFO_REPEAT_Y, INFO_BOX_UNSIGNED, FIELD_BYTE, Sprite_RepeatYGet, Sprite_RepeatYSet, nullptr},
    {SPRITEINFO_OFFSET_X, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, OffsetXGet, Sprite_OffsetXSet, nullptr},
    {SPRITEINFO_OFFSET_Y, INFO_BOX_SIGNED, FIELD_SIGNED_BYTE, OffsetYGet, Sprite_OffsetYSet, nullptr},
    {SPRITEINFO_CLIP_DISTANCE, INFO_BOX_SIGNED, FIELD_CLIP_DISTANCE, Sprite_ClipDistanceGet, Sprite_ClipDistanceSet, nullptr},
    {SPRITEINFO_LO_TAG, INFO_BOX_SIGNED, FIELD_WORD, Sprite_LoTagGet, Sprite_LoTagSet, nullptr},
    {SPRITEINFO_HI_TAG, INFO_BOX_SIGNED, FIELD_WORD, Sprite_HiTagGet, Sprite_HiTagSet, nullptr},
    {SPRITEINFO_EXTRA, INFO_BOX_SIGNED, FIELD_WORD, Sprite_ExtraGet, Sprite_ExtraSet, nullptr},
};

// In fill order.
const InfoCheckBinding checks[] = {
    {SPRITEINFO_BLOCKING, Sprite_BlockingGet, Sprite_BlockingSet},
    {SPRITEINFO_HITSCAN, Sprite_HitscanGet, Sprite_HitscanSet},
    {SPRITEINFO_INVISIBLE, Sprite_InvisibleGet, Sprite_InvisibleSet},
    {SPRITEINFO_ONE_SIDED, Sprite_OneSidedGet, Sprite_OneSidedSet},
    {SPRITEINFO_FLIP_X, Sprite_FlipXGet, Sprite_FlipXSet},
    {SPRITEINFO_FLIP_Y, Sprite_FlipYGet, Sprite_FlipYSet},
};

// The order must follow the values of SPRITE_ROTATE_TYPE, because a list index is cast to that
// type and back without a mapping.
const char* const kindTexts[SPRITEINFO_KINDS] = {"Face", "Wall", "Floor"};

// The array is taken by reference so that its length is deduced, and one search serves all three
// tables. The result points into the static table, or is null for an id without a row.
template <typename Binding, int N>
const Binding* Find(const Binding (&table)[N], int id) {
    const Binding* found = nullptr;
    for (const Binding& b : table) {
        if (b.id == id) found = &b;
    }
    return found;
}

// The tile of every sprite slot, -1 for a free one (its fields are left-overs).
int SlotTile(int sprite) { return SpriteInfo_Valid(sprite) != -1 ? Sprite_TextureGet(sprite) : -1; }

}  // namespace

// A slot whose sector equals MAX_SECTORS is free. The range tests come first because
// Sprite_SectorGet may only be asked about an existing slot.
int SpriteInfo_Valid(int sprite) {
    return sprite >= 0 && sprite < MAX_SPRITES && Sprite_SectorGet(sprite) != MAX_SECTORS ? sprite : -1;
}

void SpriteInfo_FillGet(int sprite, InfoFill* out) {
    int s = SpriteInfo_Valid(sprite);
    std::vector<int> targets;
    Info_FillClear(out, s);
    out->selected = Info_TargetsGet(INFO_WINDOW_SPRITE, s, &targets);
    if (targets.empty()) {
        Info_TextAdd(out, SPRITEINFO_SPRITE, "");
        Info_TextAdd(out, SPRITEINFO_SECTOR, "");
        for (const DecimalBinding& b : decimals) Info_TextAdd(out, b.id, "");
        Info_TextAdd(out, SPRITEINFO_TILE, "");
        for (const InfoBoxBinding& b : boxes) Info_TextAdd(out, b.id, "");
        for (const InfoCheckBinding& c : checks) Info_CheckAdd(out, c.id, 0);
    } else {
        Info_RecordNumberAdd(out, SPRITEINFO_SPRITE, targets);
        Info_CommonNumberAdd(out, SPRITEINFO_SECTOR, targets, Sprite_SectorGet);
        for (const DecimalBinding& b : decimals) Info_CommonDecimalAdd(out, b.id, targets, b.get);
        Info_CommonNumberAdd(out, SPRITEINFO_TILE, targets, Sprite_TextureGet);
        for (const InfoBoxBinding& b : boxes) Info_CommonNumberAdd(out, b.id, targets, b.get);
        for (const InfoCheckBinding& c : checks) Info_CommonCheckAdd(out, c.id, targets, c.get);
        Info_CommonListAdd(out, SPRITEINFO_KIND, targets, RotateTypeGet);
        Info_CommonListAdd(out, SPRITEINFO_TRANSLUCENCE, targets, Sprite_TranslucenceGet);
    }
}

int SpriteInfo_BoxKind(int id) {
    const InfoBoxBinding* b = Find(boxes, id);
    int kind = b != nullptr ? b->kind : INFO_BOX_NONE;
    if (Find(decimals, id) != nullptr) kind = INFO_BOX_DECIMAL;
    return kind;
}

// The 0 for other ids also serves SpriteInfo_ListChoose, whose range test then fails for every
// entry.
int SpriteInfo_ListCount(int id) {
    int count = 0;
    if (id == SPRITEINFO_KIND) count = SPRITEINFO_KINDS;
    if (id == SPRITEINFO_TRANSLUCENCE) count = WALLINFO_LEVELS;
    return count;
}

// Kind entries are bounded here before the array is indexed; the translucence texts are shared
// with the wall window, and WallInfo_LevelText receives the entry as it is.
const char* SpriteInfo_ListText(int id, int entry) {
    const char* text = "";
    if (id == SPRITEINFO_KIND && entry >= 0 && entry < SPRITEINFO_KINDS) text = kindTexts[entry];
    if (id == SPRITEINFO_TRANSLUCENCE) text = WallInfo_LevelText(entry);
    return text;
}

int SpriteInfo_ValueApply(int sprite, int id, const char* text) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return INFO_VALUE_REFUSED;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SPRITE, SpriteInfo_Valid(sprite), &targets);
    const DecimalBinding* d = Find(decimals, id);
    const InfoBoxBinding* b = Find(boxes, id);
    double decimal = 0.0;
    int result = INFO_VALUE_IGNORED;
    if (!targets.empty() && d != nullptr && Info_DecimalParse(text, &decimal)) {
        result = FieldRange_AdmitDecimal(Info_FieldName(PropertyDialog_SpriteInfo(), id), d->range, decimal, text)
                     ? INFO_VALUE_APPLIED
                     : INFO_VALUE_REFUSED;
        if (result == INFO_VALUE_APPLIED && PositionAxis(id) != -1) {
            const int first = targets[0];
            const int applied = Many_Apply(targets, [id, decimal, text, first](int s) {
                return PositionApply(s, id, decimal, text, first) == INFO_VALUE_APPLIED ? 1 : 0;
            });
            result = applied ? INFO_VALUE_APPLIED : INFO_VALUE_REFUSED;
        } else if (result == INFO_VALUE_APPLIED) {
            Info_BoxEditBegin(INFO_WINDOW_SPRITE, targets[0], id);
            for (int s : targets) d->set(s, decimal);
        }
    }
    if (b != nullptr) result = Info_WholeApply(INFO_WINDOW_SPRITE, targets, b, text, PropertyDialog_SpriteInfo());
    if (result == INFO_VALUE_APPLIED) Step_Changed(CHANGE_SPRITES, Info_OneOf(targets), INFO_WINDOW_SPRITE);
    return result;
}

int SpriteInfo_CheckToggle(int sprite, int id) {
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SPRITE, SpriteInfo_Valid(sprite), &targets);
    return Info_CheckToggle(INFO_WINDOW_SPRITE, targets, id, checks, sizeof checks / sizeof checks[0], CHANGE_SPRITES);
}

int SpriteInfo_ListChoose(int sprite, int id, int entry) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SPRITE, SpriteInfo_Valid(sprite), &targets);
    int chosen = !targets.empty() && entry >= 0 && entry < SpriteInfo_ListCount(id) ? 1 : 0;
    if (chosen) {
        Info_ActionBegin(INFO_WINDOW_SPRITE, targets[0], id);
        for (int s : targets) {
            if (id == SPRITEINFO_KIND) {
                Sprite_RotateTypeSet(s, static_cast<SPRITE_ROTATE_TYPE>(entry));
            } else {
                Sprite_TranslucenceSet(s, entry);
            }
        }
        Step_Changed(CHANGE_SPRITES, Info_OneOf(targets), INFO_WINDOW_SPRITE);
        Info_ActionEnd();
    }
    return chosen;
}

int SpriteInfo_TextureChoose(int sprite, int button, int tile) {
    // Nothing changes while a drawing holds the free wall slots.
    if (Model_DrawingRefuse()) return 0;
    std::vector<int> targets;
    Info_TargetsGet(INFO_WINDOW_SPRITE, SpriteInfo_Valid(sprite), &targets);
    int chosen = !targets.empty() && button == SPRITEINFO_TILE_PICK && tile >= 0 && tile < MAX_TILES ? 1 : 0;
    if (chosen) {
        Info_ActionBegin(INFO_WINDOW_SPRITE, targets[0], button);
        for (int s : targets) Sprite_TextureSet(s, tile);
        Step_Changed(CHANGE_SPRITES, Info_OneOf(targets), INFO_WINDOW_SPRITE);
        Info_ActionEnd();
    }
    return chosen;
}

// Used and free slots can be mixed, so the whole range up to MAX_SPRITES is walked, and SlotTile
// keeps left-over tiles of free slots out of the list. The button is ignored because this window
// has just one.
int SpriteInfo_UsedTilesGet(int sprite, int, std::vector<int>* tiles) {
    return TileList_UsedBuild(MAX_SPRITES, SlotTile, SlotTile(sprite), tiles);
}
